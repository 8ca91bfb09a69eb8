#include "liveops/LiveOpsClock.h"

#include <cmath>

#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "foundation/util/DateTimeExtension.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

namespace {
float cheatHours = 0;
bool resetHooked = false;
}  // namespace

int64_t LiveOpsClock::UnixNow() {
    // Once synchronised, the service's server clock, which carries the cheat hours itself.
    if (engine::Engine::TryCurrent()) {
        auto& server = sdk::liveops::ConfigService::Instance().Clock();
        if (server.IsSynchronised()) return server.UnixNow();
    }
    int64_t now = DateTimeExtension::ToUnixTimestamp(engine::Clock::Game().UtcNow());
    return now + static_cast<int64_t>(std::llround(static_cast<double>(cheatHours) * 3600.0));
}

float LiveOpsClock::CheatHoursOffset() { return cheatHours; }

void LiveOpsClock::AddCheatHours(float hours) {
    if (!resetHooked) {
        resetHooked = true;
        engine::Engine::AddResetHook([] {
            cheatHours = 0;
            resetHooked = false;
        });
    }
    cheatHours += hours;
    if (engine::Engine::TryCurrent()) sdk::liveops::ConfigService::Instance().Clock().SetDebugOffsetHours(cheatHours);
}

}  // namespace kinloom
