#include "platform/MediationIntWaterfallAdManager.h"

#include "sdk/ads/AdMediation.h"
#include "sdk/core/PlatformSettings.h"

namespace kinloom {

MediationIntWaterfallAdManager::MediationIntWaterfallAdManager(std::string name) : IntAdManager(std::move(name)) {
    auto& s = sdk::PlatformSettings::Current();
    _units = {s.Get("ads", "InterstitialHighFloorUnitAndroid"), s.Get("ads", "InterstitialMediumFloorUnitAndroid"),
              s.Get("ads", "InterstitialNoFloorUnitAndroid"),   s.Get("ads", "InterstitialHighFloorUnitIos"),
              s.Get("ads", "InterstitialMediumFloorUnitIos"),   s.Get("ads", "InterstitialNoFloorUnitIos")};
    _androidSlotId = s.Get("ads", "InterstitialPrebidSlotAndroid");
    _iosSlotId = s.Get("ads", "InterstitialPrebidSlotIos");
}

void MediationIntWaterfallAdManager::Initialize() {
    if (IsInitialized()) return;
    IntAdManager::Initialize();
    ListenToSdk();
    auto& m = sdk::ads::AdMediation::Current();
    std::string all;
    for (const std::string& unit : _units) all += (all.empty() ? "" : ",") + unit;
    m.SetExtraParameter("disable_b2b_ad_unit_ids", all);
    for (const std::string& unit : _units) m.SetInterstitialExtraParameter(unit, "disable_auto_retries", "true");
    sdk::ads::AdMediation::Current().Interstitial.OnLoaded.Add(GetLifetime(), [this](const std::string& unit, const sdk::ads::AdInfo&) {
        if (unit == _units[0]) _isFirstHighFloorLoaded = true;
    });
}

bool MediationIntWaterfallAdManager::Show(const std::string& placement, std::function<void()> hiddenCallback,
                                    const engine::Json& additionalData) {
    return ShowThroughLayer(placement, std::move(hiddenCallback), additionalData);
}

const std::string& MediationIntWaterfallAdManager::GetShowAdUnitId() const {
    auto& m = sdk::ads::AdMediation::Current();
    if (m.IsInterstitialReady(_units[0])) return _units[0];
    if (m.IsInterstitialReady(_units[1])) return _units[1];
    return _units[2];
}

bool MediationIntWaterfallAdManager::IsReady() const {
    return sdk::ads::AdMediation::Current().IsInterstitialReady(GetShowAdUnitId());
}

bool MediationIntWaterfallAdManager::IsAdUnitExist(const std::string& unitId) const {
    if (unitId.empty()) return false;
    for (const std::string& unit : _units)
        if (unit == unitId) return true;
    return false;
}

void MediationIntWaterfallAdManager::OnSdkLoadFailed(const std::string& unitId) {
    IntAdManager::OnSdkLoadFailed(unitId);
    if (unitId == _units[0]) _isFirstHighFloorLoaded = true;
}

}  // namespace kinloom
