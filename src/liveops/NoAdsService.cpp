#include "liveops/NoAdsService.h"

#include <algorithm>

#include "engine/Log.h"
#include "foundation/config/InternalProfile.h"
#include "liveops/LiveOpsClock.h"
#include "liveops/LiveOpsService.h"
#include "sdk/core/Answers.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

NoAdsService::NoAdsService(LiveOpsService& liveOps) : liveOps_(&liveOps) {
    if (liveOps.IsInternalProfileReady()) Initialize();
    liveOps.OnInternalProfileLoaded.Add(lifetime_, [this] { Initialize(); });
}

engine::TimeSpan NoAdsService::GetNoAdsTimeLeft() const {
    int64_t left = std::max<int64_t>(expireUnixSeconds - LiveOpsClock::UnixNow(), 0);
    return engine::TimeSpan::FromSeconds(static_cast<double>(left));
}

void NoAdsService::Initialize() {
    if (!liveOps_ || !liveOps_->InternalProfile) return;
    expireUnixSeconds = liveOps_->InternalProfile->InternalPayments().NoAdsExpireDate();
    Refresh();
    isInitialized = true;
    // Grants made before the profile arrived.
    auto queued = std::move(queued_);
    queued_.clear();
    for (int64_t seconds : queued) IncreaseNoAdsDuration(engine::TimeSpan::FromSeconds(static_cast<double>(seconds)));
    OnInitialized.InvokeCatching();
}

void NoAdsService::StoreExpiry(int64_t expiry) {
    expireUnixSeconds = expiry;
    if (liveOps_ && liveOps_->InternalProfile) liveOps_->InternalProfile->InternalPayments().NoAdsExpireDate(expiry);
}

void NoAdsService::Refresh() {
    int64_t left = std::max<int64_t>(expireUnixSeconds - LiveOpsClock::UnixNow(), 0);
    if (liveOps_ && liveOps_->InternalProfile) {
        auto& payments = liveOps_->InternalProfile->InternalPayments();
        if (payments.NoAdsExpireTimeLeft() != left) payments.NoAdsExpireTimeLeft(left);
    }
    SetActive(left > 0);
}

void NoAdsService::SetActive(bool active) {
    if (active == isNoAdsActive) return;
    isNoAdsActive = active;
    engine::Log::Info("[NoAds] SetNoAds " + std::string(active ? "True" : "False"));
    OnNoAdsStatusChanged.InvokeCatching(active);
    if (active) ScheduleRefresh();
}

void NoAdsService::ScheduleRefresh() {
    sdk::Answers::Current().After(lifetime_, sdk::Delay::Ms(RefreshTimeLeftSeconds * 1000), [this] {
        Refresh();
        if (isNoAdsActive) ScheduleRefresh();
    });
}

bool NoAdsService::IncreaseNoAdsDuration(engine::TimeSpan duration) {
    int64_t seconds = static_cast<int64_t>(duration.TotalSeconds());
    if (!isInitialized) {
        if (!liveOps_) return false;
        queued_.push_back(seconds);
        return true;
    }
    if (isNoAdsActive) {
        StoreExpiry(expireUnixSeconds + seconds);
    } else {
        StoreExpiry(LiveOpsClock::UnixNow() + seconds);
        Refresh();
    }
    return true;
}

}  // namespace kinloom
