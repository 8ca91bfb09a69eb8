#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace engine {
class MessageBus;
namespace di {
class Resolver;
}
}  // namespace engine

namespace kinloom {

// The boot scene's component that turns the application's focus changes into OnApplicationPaused signals,
// with the time spent away.
class ApplicationFlow : public engine::Component {
public:
    void Inject(engine::di::Resolver& resolver);
    // Lost focus pauses; focus regained carries the time since the pause (the largest span when none was seen).
    void ProcessPause(bool paused);

protected:
    void Awake() override;
    // The engine reports only changes of focus, so the focus the application starts with is taken here.
    void Start() override;

private:
    engine::MessageBus* pausePublisher = nullptr;
    bool firstFocus = true;
    std::optional<engine::DateTime> timeOfLastPause;
};

}  // namespace kinloom
