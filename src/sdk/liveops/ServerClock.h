#pragma once
#include <cstdint>

#include "engine/Callback.h"
#include "engine/DateTime.h"
#include "sdk/core/SdkSettings.h"

namespace sdk::liveops {

// The service's clock: the game clock plus the debug offset. It reads "synchronised" once the service has
// heard from its (simulated) server, a second after the start, and ticks once a second from then on.
class ServerClock {
public:
    engine::DateTime UtcNow() const;
    int64_t UnixNow() const;
    void SetDebugOffsetHours(float hours) { debugHours_ = hours; }
    float DebugOffsetHours() const { return debugHours_; }

    bool IsSynchronised() const { return synchronised_; }
    engine::Callback<> OnServerTimeSynchronised;
    engine::Callback<> OnSecond;

    // Synchronises after `syncDelay` and starts the 1 s timer (once).
    void Start(engine::Lifetime& owner, Delay syncDelay);

private:

    float debugHours_ = 0;
    bool synchronised_ = false;
    bool started_ = false;
};

}  // namespace sdk::liveops
