/*
 * Runs plain interstitials through the shared ad layer while other managers may use the same
 * units. The unit id alone cannot tell whose ad an event belongs to, so Show raises _isShowing
 * when the layer accepts a request and the closing or display-failure event lowers it. IsOwnUnit
 * and IsOwnShow combine that flag with _hears to decide which events count here.
 */
#include "platform/MediationIntAdManager.h"

#include "platform/AdPreBid.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"

namespace kinloom {

MediationIntAdManager::MediationIntAdManager(std::string name, Hears hears)
    : IntAdManager(std::move(name)), _units(AdUnitIds::FromSettings("Interstitial")), _hears(hears) {}

void MediationIntAdManager::Initialize() {
    if (IsInitialized()) return;
    IntAdManager::Initialize();
    // The layer loads its units from now on.
    sdk::ads::AdLayer::Current();
    ListenToSdk();
    // After the base's handlers, so the closing event is still heard as this manager's own.
    auto& events = sdk::ads::AdMediation::Current().Interstitial;
    events.OnHidden.Add(GetLifetime(), [this](const std::string& unit, const sdk::ads::AdInfo&) {
        if (_units.IsOwn(unit)) _isShowing = false;
    });
    events.OnDisplayFailed.Add(GetLifetime(), [this](const std::string& unit, const sdk::ads::ErrorInfo&, const sdk::ads::AdInfo&) {
        if (_units.IsOwn(unit)) _isShowing = false;
    });
    if (_hears != Hears::OwnShowsNoLoads) RequestPreBid();
}

bool MediationIntAdManager::Show(const std::string& placement, std::function<void()> hiddenCallback,
                           const engine::Json& additionalData) {
    const bool shown = ShowThroughLayer(placement, std::move(hiddenCallback), additionalData);
    // Raised only for an accepted request: after a refusal, the events of another manager's ad
    // must not be claimed.
    if (shown) _isShowing = true;
    return shown;
}

bool MediationIntAdManager::IsReady() const {
    // Without a configured Android unit this manager is never ready, even when the layer holds a
    // loaded ad.
    return !_units.android.empty() && sdk::ads::AdLayer::Current().IsInterstitialReady();
}

bool MediationIntAdManager::IsOwnUnit(const std::string& unitId) const {
    return _hears != Hears::OwnShowsNoLoads && _units.IsOwn(unitId);
}

bool MediationIntAdManager::IsOwnShow(const std::string& unitId) const {
    // With OwnShows, an event for a shared unit counts only between this manager's accepted Show
    // and the ad's end; with Everything the unit match is enough.
    return _units.IsOwn(unitId) && (_hears == Hears::Everything || _isShowing);
}

void MediationIntAdManager::RequestPreBid() {
    RequestPreBidThenLoad(GetLifetime(), sdk::ads::AdFormat::Interstitial, _units.androidSlot, _units.android);
}

}  // namespace kinloom
