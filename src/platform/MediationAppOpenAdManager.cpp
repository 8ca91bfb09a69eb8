/*
 * Loads and shows app-open ads as interstitials of a separate unit, straight through the mediation
 * SDK. Initialize subscribes to the SDK's interstitial events and asks for the first ad; from then
 * on the events drive the cycle. A failed load is retried after a delay, while an ad that closes
 * or fails to display releases the waiting continuation and loads the next one. _pendingHidden
 * links Show to that ending and marks a show in progress.
 */
#include "platform/MediationAppOpenAdManager.h"

#include <algorithm>
#include <utility>

#include "analytics/AnalyticFrontEnd.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/Answers.h"

namespace kinloom {

MediationAppOpenAdManager::MediationAppOpenAdManager() : _units(AdUnitIds::FromSettings("AppOpen")) {}

void MediationAppOpenAdManager::Initialize() {
    if (IsInitialized()) return;
    AppOpenAdManager::Initialize();
    sdk::ads::AdEvents& events = sdk::ads::AdMediation::Current().Interstitial;
    using sdk::ads::AdInfo;
    auto& owner = GetLifetime();
    // Events for the plain interstitial units arrive on this channel too, so each handler checks
    // the unit before it acts.
    events.OnLoaded.Add(owner, [this](const std::string& unit, const AdInfo& info) {
        if (!IsOwnUnit(unit)) return;
        _loadFailures = 0;
        GlobalLoadCallback.Invoke(this, info);
    });
    events.OnLoadFailed.Add(owner, [this](const std::string& unit, const sdk::ads::ErrorInfo&) {
        if (!IsOwnUnit(unit)) return;
        GlobalLoadFailCallback.Invoke(this);
        RetryLoad();
    });
    events.OnDisplayed.Add(owner, [this](const std::string& unit, const AdInfo& info) {
        if (!IsOwnUnit(unit)) return;
        RecordPlay(unit);
        ++_displayCount;
        GlobalShowCallback.Invoke(this, info);
    });
    events.OnDisplayFailed.Add(owner, [this](const std::string& unit, const sdk::ads::ErrorInfo&, const AdInfo& info) {
        if (!IsOwnUnit(unit)) return;
        GlobalShowFailCallback.Invoke(this, info);
        Ended();
    });
    events.OnClicked.Add(owner, [this](const std::string& unit, const AdInfo& info) {
        if (IsOwnUnit(unit)) GlobalClickCallback.Invoke(this, info);
    });
    events.OnRevenuePaid.Add(owner, [this](const std::string& unit, const AdInfo& info) {
        if (IsOwnUnit(unit) && _analyticManager) _analyticManager->TrackAdRevenue(unit, info);
    });
    events.OnHidden.Add(owner, [this](const std::string& unit, const AdInfo& info) {
        if (!IsOwnUnit(unit)) return;
        RecordPlay(unit);
        GlobalEndCallback.Invoke(this, info);
        Ended();
    });
    Load();
}

void MediationAppOpenAdManager::Load() {
    if (!_units.android.empty()) sdk::ads::AdMediation::Current().LoadInterstitial(_units.android);
}

void MediationAppOpenAdManager::RetryLoad() {
    // As the ad layer does for its own units: again after 2, 4, 8 ... 64 s, so one failed load does not end
    // the resume ads for the run.
    const int seconds = std::min(64, 2 << std::min(_loadFailures, 5));
    // Raised after the delay is worked out: the first failure finds 0 and waits 2 << 0 = 2 s, the
    // third 2 << 2 = 8 s, the sixth and later 64 s. A successful load sets it back to 0.
    ++_loadFailures;
    sdk::Answers::Current().After(GetLifetime(), sdk::Delay::Ms(seconds * 1000), [this] { Load(); });
}

void MediationAppOpenAdManager::Ended() {
    // The slot is emptied before the call, so the continuation runs once and a Show made from
    // inside it is not refused because of the ad that just ended.
    if (auto hidden = std::exchange(_pendingHidden, nullptr)) hidden();
    Load();
}

bool MediationAppOpenAdManager::Show(const std::string& placement, std::function<void()> hiddenCallback,
                               const engine::Json&) {
    // Refused before the start callback: a start without an end would hold back resume ads for the run.
    if (!IsReady() || _pendingHidden) return false;
    GlobalStartCallback.Invoke(this);
    _currentPlacement = placement;
    // An empty function stands in for a missing callback, because a null _pendingHidden means that
    // no show is in progress. It is set before the SDK call, so an ending reported during that
    // call still finds it.
    _pendingHidden = hiddenCallback ? std::move(hiddenCallback) : [] {};
    sdk::ads::AdMediation::Current().ShowInterstitial(_units.android, placement);
    return true;
}

bool MediationAppOpenAdManager::IsReady() const {
    return !_units.android.empty() && sdk::ads::AdMediation::Current().IsInterstitialReady(_units.android);
}

}  // namespace kinloom
