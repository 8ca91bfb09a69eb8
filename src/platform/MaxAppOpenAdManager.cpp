#include "platform/MaxAppOpenAdManager.h"

#include <utility>

#include "sdk/ads/AdMediation.h"
#include "sdk/core/PlatformSettings.h"

namespace kinloom {

MaxAppOpenAdManager::MaxAppOpenAdManager() {
    auto& settings = sdk::PlatformSettings::Current();
    _androidUnitId = settings.Get("ads", "AppOpenUnitAndroid");
    _iosUnitId = settings.Get("ads", "AppOpenUnitIos");
    _androidSlotId = settings.Get("ads", "AppOpenPrebidSlotAndroid");
    _iosSlotId = settings.Get("ads", "AppOpenPrebidSlotIos");
}

void MaxAppOpenAdManager::Initialize() {
    if (IsInitialized()) return;
    AppOpenAdManager::Initialize();
    sdk::ads::AdEvents& events = sdk::ads::AdMediation::Current().Interstitial;
    using sdk::ads::AdInfo;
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
    if (!_androidUnitId.empty()) sdk::ads::AdMediation::Current().LoadInterstitial(_androidUnitId);
}

void MaxAppOpenAdManager::Ended() {
    if (auto hidden = std::exchange(_pendingHidden, nullptr)) hidden();
    if (!_androidUnitId.empty()) sdk::ads::AdMediation::Current().LoadInterstitial(_androidUnitId);
}

bool MaxAppOpenAdManager::Show(const std::string& placement, std::function<void()> hiddenCallback,
                               const engine::Json&) {
    GlobalStartCallback.Invoke(this);
    _currentPlacement = placement;
    if (!IsReady() || _pendingHidden) return false;
    _pendingHidden = hiddenCallback ? std::move(hiddenCallback) : [] {};
    sdk::ads::AdMediation::Current().ShowInterstitial(_androidUnitId, placement);
    return true;
}

bool MaxAppOpenAdManager::IsReady() const {
    return !_androidUnitId.empty() && sdk::ads::AdMediation::Current().IsInterstitialReady(_androidUnitId);
}

}  // namespace kinloom
