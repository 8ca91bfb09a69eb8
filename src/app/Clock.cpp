/*
 * Chooses between the server clock and the device clock, and keeps the time zone offset in a
 * per-run module.
 */
#include "app/Clock.h"

#include <optional>

#include "engine/Engine.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

namespace {
struct ClockState {
    std::optional<engine::TimeSpan> m_timezoneOffset;
};
}  // namespace

engine::TimeSpan Clock::timezoneOffset() {
    auto* state = engine::Engine::CurrentModuleToWrite<ClockState>("Clock", "keeping the time zone offset");
    auto measure = [] {
        engine::DateTime utc = engine::Clock::Game().UtcNow();
        return utc.ToLocalTime() - utc;
    };
    // With nowhere to keep it, the offset is measured again on each call.
    if (!state) return measure();
    if (!state->m_timezoneOffset) state->m_timezoneOffset = measure();
    return *state->m_timezoneOffset;
}

engine::DateTime Clock::Now() {
    auto& server = sdk::liveops::ConfigService::Instance().Clock();
    // The sum is marked Local: 12:00 UTC with an offset of 2 h becomes 14:00 local time.
    if (server.IsSynchronised()) return (server.UtcNow() + timezoneOffset()).WithKind(engine::DateTimeKind::Local);
    return engine::Clock::Game().Now();
}

}  // namespace kinloom
