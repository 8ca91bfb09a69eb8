/*
 * Keeps one expiry time and derives the active flag from it. Before the internal profile is there,
 * grants wait in queued_ and in the prefs; Initialize reads the stored expiry and replays them
 * through IncreaseNoAdsDuration. Refresh works out the time left, and SetActive announces a change
 * and starts or stops the loop that calls Refresh again.
 */
#include "liveops/NoAdsService.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "foundation/config/InternalProfile.h"
#include "liveops/LiveOpsClock.h"
#include "liveops/LiveOpsRunner.h"
#include "liveops/LiveOpsService.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

namespace {
// Grants made before the internal profile loaded, kept until applied: a run may end first.
constexpr const char* kQueuedKey = "liveops_queued_no_ads_seconds";

// Text that does not parse or is not an array gives no grants, and entries that are not positive
// are dropped: [60, -5, 0] gives {60}.
std::vector<int64_t> ReadQueued() {
    std::vector<int64_t> out;
    auto doc = engine::json::Parse(engine::Prefs::Current().GetString(kQueuedKey));
    if (doc && doc->is_array())
        for (const auto& v : *doc)
            if (auto s = engine::json::TryInt64(v); s && *s > 0) out.push_back(*s);
    return out;
}

void WriteQueued(const std::vector<int64_t>& queued) {
    auto& prefs = engine::Prefs::Current();
    if (queued.empty()) prefs.DeleteKey(kQueuedKey);
    else prefs.SetString(kQueuedKey, engine::json::Dump(engine::Json(queued)));
    prefs.Save();
}
}  // namespace

NoAdsService::NoAdsService(LiveOpsService& liveOps) : liveOps_(&liveOps), queued_(ReadQueued()) {
    // Only durations are stored, so a restored queue is counted from this moment: {60, 30} gives
    // now + 90.
    if (!queued_.empty()) queuedExpiry_ = LiveOpsClock::UnixNow();
    for (int64_t s : queued_) queuedExpiry_ += s;
    // The profile may have loaded before this service was made, when its event has already passed;
    // the subscription covers a later load.
    if (liveOps.IsInternalProfileReady()) Initialize();
    liveOps.OnInternalProfileLoaded.Add(lifetime_, [this] { Initialize(); });
}

engine::TimeSpan NoAdsService::GetNoAdsTimeLeft() const {
    int64_t left = std::max<int64_t>(expireUnixSeconds - LiveOpsClock::UnixNow(), 0);
    return engine::TimeSpan::FromSeconds(static_cast<double>(left));
}

engine::TimeSpan NoAdsService::QueuedTimeLeft() const {
    int64_t left = std::max<int64_t>(queuedExpiry_ - LiveOpsClock::UnixNow(), 0);
    return engine::TimeSpan::FromSeconds(static_cast<double>(left));
}

void NoAdsService::Initialize() {
    if (!liveOps_ || !liveOps_->InternalProfile) return;
    expireUnixSeconds = liveOps_->InternalProfile->InternalPayments().NoAdsExpireDate();
    // The last second of year 9999: beyond it no date can stand.
    constexpr int64_t kLastDate = 253'402'300'799;
    if (expireUnixSeconds < 0 || expireUnixSeconds > kLastDate) {
        engine::Log::Error("[NoAds] Stored expiry " + std::to_string(expireUnixSeconds) + " is out of range; no period");
        expireUnixSeconds = 0;
    }
    Refresh();
    // Set before the replay, or each grant would go back into the queue. Refresh has already run,
    // so the replay knows whether a period is on: with 100 seconds left, {60, 30} gives now + 190;
    // with none, now + 90.
    isInitialized = true;
    // Grants made before the profile arrived.
    auto queued = std::move(queued_);
    queued_.clear();
    // The stored queue goes before the grants are applied, so a run that ends in between cannot
    // apply them again.
    if (!queued.empty()) WriteQueued({});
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
    // Refresh comes here every second, but only a change passes, so handlers hear of each switch
    // once.
    if (active == isNoAdsActive) return;
    isNoAdsActive = active;
    engine::Log::Info("[NoAds] SetNoAds " + std::string(active ? "True" : "False"));
    if (active) ScheduleRefresh();
    else refresh_.Disconnect();
    OnNoAdsStatusChanged.InvokeCatching(active);
}

void NoAdsService::ScheduleRefresh() {
    if (!refresh_.Connected()) refresh_ = LiveOpsRunner::Instance().Add(lifetime_, [this] { Refresh(); });
}

bool NoAdsService::IncreaseNoAdsDuration(engine::TimeSpan duration) {
    int64_t seconds = static_cast<int64_t>(duration.TotalSeconds());
    if (!isInitialized) {
        if (!liveOps_) return false;
        queued_.push_back(seconds);
        WriteQueued(queued_);
        // Extends the queue's end if that is still ahead, else starts from now: 40 seconds left
        // and a grant of 60 give 100.
        queuedExpiry_ = std::max(queuedExpiry_, LiveOpsClock::UnixNow()) + seconds;
        return true;
    }
    // A running period needs only the new expiry, which the loop's next tick picks up. Otherwise
    // Refresh must be called here, because no loop is running to switch no-ads on.
    if (isNoAdsActive) {
        StoreExpiry(expireUnixSeconds + seconds);
    } else {
        StoreExpiry(LiveOpsClock::UnixNow() + seconds);
        Refresh();
    }
    return true;
}

}  // namespace kinloom
