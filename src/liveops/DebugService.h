#pragma once
#include <string>

namespace kinloom {

class LiveOpsService;
class OfferService;

// Debug tools of the live-ops services: cheat hours on the live-ops clock, the user id, the running A/B
// tests and a profile reset.
class DebugService {
public:
    DebugService(LiveOpsService& liveOps, OfferService& offers) : liveOps_(liveOps), offers_(offers) {}

    float CheatHoursOffset() const;
    void AddCheatHours(float hours);
    // "Not initialized" before the service has started.
    std::string GetUserID() const;
    std::string GetActiveExperiments() const;
    // Only once started: forgets offer tracking, restarts the player's profile and rebuilds the offers.
    void ResetProfile();

private:
    LiveOpsService& liveOps_;
    OfferService& offers_;
};

}  // namespace kinloom
