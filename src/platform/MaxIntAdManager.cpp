/*
 * Runs the plain interstitials on top of the shared ad layer, which answers whether an ad is
 * ready. Initialize wires the manager up once, then the pre-bid leads to the Android unit's load;
 * Show hands the whole request on to the layer.
 */
#include "platform/MaxIntAdManager.h"

#include "platform/AdPreBid.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"

namespace kinloom {

MaxIntAdManager::MaxIntAdManager(std::string name)
    : IntAdManager(std::move(name)), _units(AdUnitIds::FromSettings("Interstitial")) {}

void MaxIntAdManager::Initialize() {
    if (IsInitialized()) return;
    IntAdManager::Initialize();
    // The layer loads its units from now on.
    sdk::ads::AdLayer::Current();
    // The handlers go in before the pre-bid, so the outcome of the load it leads to is not missed.
    ListenToSdk();
    RequestPreBid();
}

bool MaxIntAdManager::Show(const std::string& placement, std::function<void()> hiddenCallback,
                           const engine::Json& additionalData) {
    return ShowThroughLayer(placement, std::move(hiddenCallback), additionalData);
}

bool MaxIntAdManager::IsReady() const { return sdk::ads::AdLayer::Current().IsInterstitialReady(); }

bool MaxIntAdManager::IsOwnUnit(const std::string& unitId) const {
    return _units.IsOwn(unitId);
}

void MaxIntAdManager::RequestPreBid() {
    RequestPreBidThenLoad(GetLifetime(), sdk::ads::AdFormat::Interstitial, _units.androidSlot, _units.android);
}

}  // namespace kinloom
