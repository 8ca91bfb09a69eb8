/*
 * Runs app-open ads on the mediation's interstitial format. Initialize forwards interstitial
 * events to the global callbacks and requests the first ad. Show starts a loaded ad and stores the
 * caller's hidden callback, and Ended, reached when the ad is hidden or fails to display, runs
 * that callback and requests the next ad.
 */
#include "platform/MaxAppOpenAdManager.h"

#include <utility>

#include "sdk/ads/AdMediation.h"

namespace kinloom {

MaxAppOpenAdManager::MaxAppOpenAdManager() : _units(AdUnitIds::FromSettings("AppOpen")) {}

void MaxAppOpenAdManager::Initialize() {
    if (IsInitialized()) return;
    AppOpenAdManager::Initialize();
    sdk::ads::AdEvents& events = sdk::ads::AdMediation::Current().Interstitial;
    using sdk::ads::AdInfo;
    // The handlers are tied to this object's lifetime because they capture this. Each one filters
    // by unit, so events of other interstitial units are ignored.
    auto& owner = GetLifetime();
    events.OnLoaded.Add(owner, [this](const std::string& unit, const AdInfo& info) {
        if (IsOwnUnit(unit)) GlobalLoadCallback.Invoke(this, info);
    });
    events.OnLoadFailed.Add(owner, [this](const std::string& unit, const sdk::ads::ErrorInfo&) {
        if (IsOwnUnit(unit)) GlobalLoadFailCallback.Invoke(this);
    });
    events.OnDisplayed.Add(owner, [this](const std::string& unit, const AdInfo& info) {
        if (!IsOwnUnit(unit)) return;
        RecordPlay(unit);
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
    events.OnHidden.Add(owner, [this](const std::string& unit, const AdInfo& info) {
        if (!IsOwnUnit(unit)) return;
        RecordPlay(unit);
        GlobalEndCallback.Invoke(this, info);
        Ended();
    });
    if (!_units.android.empty()) sdk::ads::AdMediation::Current().LoadInterstitial(_units.android);
}

void MaxAppOpenAdManager::Ended() {
    // The stored callback is cleared before it runs, so the callback already sees no show pending,
    // and a second Ended cannot run it again.
    if (auto hidden = std::exchange(_pendingHidden, nullptr)) hidden();
    if (!_units.android.empty()) sdk::ads::AdMediation::Current().LoadInterstitial(_units.android);
}

bool MaxAppOpenAdManager::Show(const std::string& placement, std::function<void()> hiddenCallback,
                               const engine::Json&) {
    // Raised for every attempt, including those refused below.
    GlobalStartCallback.Invoke(this);
    _currentPlacement = placement;
    if (!IsReady() || _pendingHidden) return false;
    // A non-null _pendingHidden also marks a show in progress, so a missing callback is replaced
    // by an empty function. It is set before ShowInterstitial so that an event raised during that
    // call finds it.
    _pendingHidden = hiddenCallback ? std::move(hiddenCallback) : [] {};
    sdk::ads::AdMediation::Current().ShowInterstitial(_units.android, placement);
    return true;
}

bool MaxAppOpenAdManager::IsReady() const {
    // Without an Android unit id this is false, so Show refuses, and no load is requested either.
    return !_units.android.empty() && sdk::ads::AdMediation::Current().IsInterstitialReady(_units.android);
}

}  // namespace kinloom
