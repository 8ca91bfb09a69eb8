#include "platform/MaxIntAdManager.h"

#include "platform/AdPreBid.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/PlatformSettings.h"

namespace kinloom {

MaxIntAdManager::MaxIntAdManager(std::string name) : IntAdManager(std::move(name)) {
    auto& settings = sdk::PlatformSettings::Current();
    _androidUnitId = settings.Get("ads", "InterstitialUnitAndroid");
    _iosUnitId = settings.Get("ads", "InterstitialUnitIos");
    _androidSlotId = settings.Get("ads", "InterstitialPrebidSlotAndroid");
    _iosSlotId = settings.Get("ads", "InterstitialPrebidSlotIos");
}

void MaxIntAdManager::Initialize() {
    if (IsInitialized()) return;
    IntAdManager::Initialize();
    // The layer loads its units from now on.
    sdk::ads::AdLayer::Current();
    ListenToSdk();
    RequestPreBid();
}

bool MaxIntAdManager::Show(const std::string& placement, std::function<void()> hiddenCallback,
                           const engine::Json& additionalData) {
    return ShowThroughLayer(placement, std::move(hiddenCallback), additionalData);
}

bool MaxIntAdManager::IsReady() const { return sdk::ads::AdLayer::Current().IsInterstitialReady(); }

bool MaxIntAdManager::IsOwnUnit(const std::string& unitId) const {
    return !unitId.empty() && (unitId == _androidUnitId || unitId == _iosUnitId);
}

void MaxIntAdManager::RequestPreBid() {
    RequestPreBidThenLoad(GetLifetime(), sdk::ads::AdFormat::Interstitial, _androidSlotId, _androidUnitId);
}

}  // namespace kinloom
