#pragma once
#include "engine/Lifetime.h"
#include "sdk/liveops/LiveOpsTypes.h"

namespace kinloom {

class EventService;
class LiveOpsService;

// Sends the cohorts of the running A/B tests (status 1 or 4): every listed test once the service has
// started, and a test started later only while the player profile is loaded.
class LiveOpsAbTestTracker {
public:
    LiveOpsAbTestTracker(LiveOpsService& liveOps, EventService& events);
    engine::Lifetime& GetLifetime() { return lifetime_; }

private:
    void Report(const sdk::liveops::AbTest& test);

    LiveOpsService& liveOps_;
    EventService& events_;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
