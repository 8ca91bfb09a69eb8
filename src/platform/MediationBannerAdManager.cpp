/*
 * Puts the banner on screen through the shared ad layer and passes the SDK's banner events on to
 * the game's global callbacks and to analytics. Initialize subscribes first and then starts the
 * pre-bid and load, so the first result is heard. Show and Hide update the base class before they
 * touch the layer.
 */
#include "platform/MediationBannerAdManager.h"

#include "analytics/AnalyticFrontEnd.h"
#include "platform/AdPreBid.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"

namespace kinloom {

MediationBannerAdManager::MediationBannerAdManager() : _units(AdUnitIds::FromSettings("Banner")) {}

void MediationBannerAdManager::Initialize() {
    if (IsInitialized()) return;
    BannerAdManager::Initialize();
    auto& m = sdk::ads::AdMediation::Current();
    // The banner handlers do not compare the unit id: an event for whichever banner unit is passed
    // on as this manager's.
    m.Banner.OnLoaded.Add(GetLifetime(), [this](const std::string&, const sdk::ads::AdInfo& info) { GlobalLoadCallback.Invoke(this, info); });
    m.Banner.OnLoadFailed.Add(GetLifetime(), [this](const std::string&, const sdk::ads::ErrorInfo&) { GlobalLoadFailCallback.Invoke(this); });
    m.Banner.OnRevenuePaid.Add(GetLifetime(), [this](const std::string& unit, const sdk::ads::AdInfo& info) {
        if (_analyticManager) _analyticManager->TrackAdRevenue(unit, info);
    });
    // The pre-bid asks for the size that suits the device: 728 x 90 on a tablet, 320 x 50
    // otherwise.
    RequestPreBidThenLoad(GetLifetime(), sdk::ads::AdFormat::Banner, _units.androidSlot, _units.android,
                          m.IsTablet() ? 728 : 320, m.IsTablet() ? 90 : 50);
}

bool MediationBannerAdManager::IsReady(const std::string&) const { return sdk::ads::AdLayer::Current().IsBannerReady(); }

void MediationBannerAdManager::Show(const std::string& placement) {
    BannerAdManager::Show(placement);
    sdk::ads::AdLayer::Current().ShowBanner();
}

void MediationBannerAdManager::Hide() {
    BannerAdManager::Hide();
    sdk::ads::AdLayer::Current().HideBanner();
}

float MediationBannerAdManager::GetBannerCanvasHeight() const {
    auto& m = sdk::ads::AdMediation::Current();
    // The density turns the banner's height into screen pixels before the canvas conversion: a
    // height of 50 at density 3 goes in as 150.
    return GetHeightInCanvas(m.GetAdaptiveBannerHeight() * m.GetScreenDensity());
}

}  // namespace kinloom
