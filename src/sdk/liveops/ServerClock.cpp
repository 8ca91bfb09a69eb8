/*
 * Adds the debug offset to the game clock and raises the two service callbacks from timers that
 * Start sets up.
 */
#include "sdk/liveops/ServerClock.h"

#include <cmath>

#include "sdk/core/Answers.h"

namespace sdk::liveops {

engine::DateTime ServerClock::UtcNow() const {
    return engine::Clock::Game().UtcNow() + engine::TimeSpan::FromHours(static_cast<double>(debugHours_));
}

int64_t ServerClock::UnixNow() const {
    int64_t base = engine::Clock::Game().UtcNow().ToUnixSeconds();
    // Rounded, not cut: 0.7 hours as a float gives just under 2520 s, which a plain cast would
    // make 2519.
    return base + static_cast<int64_t>(std::llround(static_cast<double>(debugHours_) * 3600.0));
}

void ServerClock::Start(engine::Lifetime& owner, Delay syncDelay) {
    if (started_) return;
    started_ = true;
    Answers::Current().After(owner, syncDelay, [this] {
        synchronised_ = true;
        OnServerTimeSynchronised.InvokeCatching();
    });
    Answers::Current().Every(owner.GetWeak(), Delay::Ms(1000), [this] {
        OnSecond.InvokeCatching();
        return true;
    });
}

}  // namespace sdk::liveops
