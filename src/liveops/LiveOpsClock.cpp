#include "liveops/LiveOpsClock.h"

#include <cmath>

#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/util/DateTimeExtension.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

namespace {
// The cheat hours are kept in one place: the service's server clock, which shifts its own time by them.
float CheatHours() {
    return engine::Engine::TryCurrent() ? sdk::liveops::ConfigService::Instance().Clock().DebugOffsetHours() : 0.0f;
}
}  // namespace

int64_t LiveOpsClock::UnixNow() {
    // Once synchronised, the service's server clock, which carries the cheat hours itself.
    if (engine::Engine::TryCurrent()) {
        auto& server = sdk::liveops::ConfigService::Instance().Clock();
        if (server.IsSynchronised()) return server.UnixNow();
    }
    int64_t now = DateTimeExtension::ToUnixTimestamp(engine::Clock::Game().UtcNow());
    return now + static_cast<int64_t>(std::llround(static_cast<double>(CheatHours()) * 3600.0));
}

float LiveOpsClock::CheatHoursOffset() { return CheatHours(); }

void LiveOpsClock::AddCheatHours(float hours) {
    if (!engine::Engine::TryCurrent()) {
        engine::Log::Warning("LiveOps", "no engine runs: adding cheat hours is ignored");
        return;
    }
    auto& server = sdk::liveops::ConfigService::Instance().Clock();
    server.SetDebugOffsetHours(server.DebugOffsetHours() + hours);
}

}  // namespace kinloom
