#pragma once
#include <string>

namespace kinloom {

class LiveOpsService;
class OfferService;

// Debug tools of the live-ops services: cheat hours on the live-ops clock, the user id, the running A/B
// tests and a profile reset.
class DebugService {
public:
    DebugService(LiveOpsService& liveOps, OfferService& offers);

    // The shifted clock is there only outside production, decided once at creation; in production the
    // offset can still be changed but moves no clock.
    bool IsDebugClockInstalled() const { return debugClock_; }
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
    bool debugClock_ = false;
    float productionOffset_ = 0;
};

}  // namespace kinloom
