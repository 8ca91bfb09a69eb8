/*
 * Offers rewarded ads through the shared ad layer and turns the SDK's rewarded events into the
 * game's callbacks, statistics and revenue tracking. Initialize starts the layer, subscribes, and
 * only then requests the pre-bid, so no load result is missed. Show hands both continuations to
 * the layer; the handlers here do the bookkeeping and never call them.
 */
#include "platform/MediationRVAdManager.h"

#include "analytics/AnalyticFrontEnd.h"
#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "platform/AdPreBid.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"

namespace kinloom {

MediationRVAdManager::MediationRVAdManager() : _units(AdUnitIds::FromSettings("Rewarded")) {}

void MediationRVAdManager::Initialize() {
    if (IsInitialized()) return;
    RVAdManager::Initialize();
    // The layer loads its units from now on, so the first press of a rewarded button finds one ready.
    sdk::ads::AdLayer::Current();
    sdk::ads::AdEvents& events = sdk::ads::AdMediation::Current().Rewarded;
    using sdk::ads::AdInfo;
    // The handlers are added under this manager's lifetime, since nearly all of them capture it by
    // pointer.
    auto& owner = GetLifetime();
    events.OnLoaded.Add(owner, [this](const std::string&, const AdInfo& info) { GlobalLoadCallback.Invoke(this, info); });
    events.OnLoadFailed.Add(owner, [this](const std::string&, const sdk::ads::ErrorInfo&) { GlobalLoadFailCallback.Invoke(this); });
    events.OnDisplayed.Add(owner, [this](const std::string&, const AdInfo& info) {
        UpdateWatchIntCounter(1);
        GlobalShowCallback.Invoke(this, info);
    });
    events.OnDisplayFailed.Add(owner, [this](const std::string&, const sdk::ads::ErrorInfo&, const AdInfo& info) {
        GlobalShowFailCallback.Invoke(this, info);
    });
    events.OnClicked.Add(owner, [this](const std::string&, const AdInfo& info) { GlobalClickCallback.Invoke(this, info); });
    events.OnHidden.Add(owner, [this](const std::string&, const AdInfo& info) { GlobalEndCallback.Invoke(this, info); });
    events.OnRevenuePaid.Add(owner, [this](const std::string& unit, const AdInfo& info) {
        // Revenue is dropped silently while no analytics manager is set.
        if (_analyticManager) _analyticManager->TrackAdRevenue(unit, info);
    });
    // Watched ads are counted on the reward event, not on closing, so an ad closed before its
    // reward is earned does not count.
    events.OnReceivedReward.Add(owner, [](const std::string&, const sdk::ads::AdReward&, const AdInfo&) {
        RuntimeData::GameplayStats().IncrementRVWatched();
    });
    RequestPreBid();
}

bool MediationRVAdManager::Show(const std::string& placement, std::function<void()> rewardCallback, std::function<void()> hiddenCallback,
                          const std::optional<sdk::analytics::Reward>& reward, const engine::Json& additionalData) {
    _currentPlacement = placement;
    // The placement is stored first, so start listeners can already read it. They are called
    // before the layer is asked, so they also hear of a request that the layer then refuses with
    // false.
    GlobalStartCallback.Invoke(this);
    return sdk::ads::AdLayer::Current().ShowRewarded(GetLifetime(), placement, std::move(rewardCallback),
                                                     std::move(hiddenCallback), reward, additionalData);
}

bool MediationRVAdManager::IsReady() const { return sdk::ads::AdLayer::Current().IsRewardedReady(); }

void MediationRVAdManager::RequestPreBid() {
    // The pre-bid is asked for with a fixed size of 320 x 480, whatever the device.
    RequestPreBidThenLoad(GetLifetime(), sdk::ads::AdFormat::Rewarded, _units.androidSlot, _units.android, 320, 480);
}

}  // namespace kinloom
