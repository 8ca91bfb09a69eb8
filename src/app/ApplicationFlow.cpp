/*
 * Bridges focus changes to the message bus: Inject may supply the bus, Awake hooks ProcessPause to
 * the focus listener, and Start announces a focus already held. ProcessPause keeps a pause time
 * and a first-focus flag between calls, and these give the resume signal its content.
 */
#include "app/ApplicationFlow.h"

#include <cstdint>
#include <limits>

#include "app/signals/OnApplicationPaused.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/MessageBus.h"
#include "engine/di/LifetimeScope.h"

namespace kinloom {

void ApplicationFlow::Inject(engine::di::Resolver& resolver) { pausePublisher = &resolver.Resolve<engine::MessageBus>(); }

void ApplicationFlow::Awake() {
    GetEngine().GetApplication().AddFocusListener(GetLifetime(), [this](bool focused) { ProcessPause(!focused); });
}

void ApplicationFlow::Start() {
    // A resume handled before Start has already cleared firstFocus, so the starting focus is not
    // announced twice.
    if (firstFocus && GetEngine().GetApplication().IsFocused()) ProcessPause(false);
}

void ApplicationFlow::ProcessPause(bool paused) {
    engine::MessageBus& bus = pausePublisher ? *pausePublisher : engine::MessageBus::Current();
    if (paused) {
        timeOfLastPause = engine::DateTime::Now();
        bus.Publish(OnApplicationPaused(true, false, std::nullopt));
        return;
    }
    const engine::TimeSpan sinceLastPause = timeOfLastPause
                                                ? engine::DateTime::Now() - *timeOfLastPause
                                                : engine::TimeSpan(std::numeric_limits<int64_t>::max());
    // Cleared so that a second resume with no pause between reports the largest span, not an old
    // one.
    timeOfLastPause.reset();
    bus.Publish(OnApplicationPaused(false, firstFocus, sinceLastPause));
    firstFocus = false;
}

}  // namespace kinloom
