#pragma once
#include <cstdint>
#include <vector>

#include "engine/Callback.h"
#include "engine/DateTime.h"
#include "engine/Lifetime.h"

namespace kinloom {

class LiveOpsService;

// The live-ops service that keeps temporary no-ads in the player's internal live-ops profile, measured
// against the live-ops clock. Until that profile has loaded, the wallet answers from its own stored expiry
// and grants wait in a queue, applied when the profile arrives.
class NoAdsService {
public:
    static constexpr int RefreshTimeLeftSeconds = 1;

    NoAdsService() = default;
    explicit NoAdsService(LiveOpsService& liveOps);
    engine::Lifetime& GetLifetime() { return lifetime_; }

    bool isInitialized = false;
    bool isNoAdsActive = false;
    // Unix seconds of the live-ops clock; 0 for none.
    int64_t expireUnixSeconds = 0;

    engine::Callback<> OnInitialized;
    engine::Callback<bool> OnNoAdsStatusChanged;

    engine::TimeSpan GetNoAdsTimeLeft() const;
    // Extends temporary no-ads; before the profile has loaded the grant is queued (true either way).
    bool IncreaseNoAdsDuration(engine::TimeSpan duration);
    size_t QueuedGrants() const { return queued_.size(); }
    // Before initialisation: the time left that the queued grants give, counted from when they were made.
    engine::TimeSpan QueuedTimeLeft() const;

private:
    void Initialize();
    void Refresh();
    void SetActive(bool active);
    void ScheduleRefresh();
    void StoreExpiry(int64_t expiry);

    LiveOpsService* liveOps_ = nullptr;
    std::vector<int64_t> queued_;
    int64_t queuedExpiry_ = 0;  // live-ops seconds
    // The refresh while no-ads is on, once a second on the live-ops runner.
    engine::Callback<>::Connection refresh_;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
