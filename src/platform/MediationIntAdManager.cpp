#include "platform/MediationIntAdManager.h"

#include "platform/AdPreBid.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"

namespace kinloom {

MediationIntAdManager::MediationIntAdManager(std::string name)
    : IntAdManager(std::move(name)), _units(AdUnitIds::FromSettings("Interstitial")) {}

void MediationIntAdManager::Initialize() {
    if (IsInitialized()) return;
    IntAdManager::Initialize();
    // The layer loads its units from now on.
    sdk::ads::AdLayer::Current();
    ListenToSdk();
    RequestPreBid();
}

bool MediationIntAdManager::Show(const std::string& placement, std::function<void()> hiddenCallback,
                           const engine::Json& additionalData) {
    return ShowThroughLayer(placement, std::move(hiddenCallback), additionalData);
}

bool MediationIntAdManager::IsReady() const { return sdk::ads::AdLayer::Current().IsInterstitialReady(); }

bool MediationIntAdManager::IsOwnUnit(const std::string& unitId) const {
    return _units.IsOwn(unitId);
}

void MediationIntAdManager::RequestPreBid() {
    RequestPreBidThenLoad(GetLifetime(), sdk::ads::AdFormat::Interstitial, _units.androidSlot, _units.android);
}

}  // namespace kinloom
