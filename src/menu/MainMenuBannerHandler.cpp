#include "menu/MainMenuBannerHandler.h"

#include "game/EconomyDataService.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "platform/BannerAdManager.h"

namespace kinloom {

void MainMenuBannerHandler::Initialize() {
    GameManager* gm = GameManager::Current();
    if (!gm) return;
    if (auto* shop = gm->ShopManager()) shop->IsNoAdsChangedCallback.Add(*this, [this](bool noAds) { OnShopManagerNoAdsChanged(noAds); });
    gm->NavMenuStateChanged.Add(*this, [this](const std::string& navName, bool active) { OnMenuStateChanged(navName, active); });
    SetBannerAd(true, "Home");
}

std::string MainMenuBannerHandler::BannerPlacement(const std::string& navName) {
    if (navName == "nav_home") return "Home";
    if (navName == "nav_skin") return "Skins";
    if (navName == "nav_story") return "Story";
    if (navName == "nav_daily_challenge") return "DailyChallenge";
    return {};
}

void MainMenuBannerHandler::OnMenuStateChanged(const std::string& navName, bool active) {
    if (!active || navName == "nav_shop") return;
    lastBannerMenu = BannerPlacement(navName);
    SetBannerAd(true, lastBannerMenu);
}

void MainMenuBannerHandler::SetBannerAd(bool state, const std::string& placement) {
    GameManager* gm = GameManager::Current();
    BannerAdManager* banner = gm ? gm->BannerAdManager() : nullptr;
    if (!banner) return;
    if (state && EconomyDataService::IsBannerAdPlacement(placement) && gm->IsBannerAdMenuShowable())
        banner->Show("menu");
    else
        banner->Hide();
}

void MainMenuBannerHandler::OnShopManagerNoAdsChanged(bool noAds) {
    if (!noAds) return;
    GameManager* gm = GameManager::Current();
    if (auto* banner = gm ? gm->BannerAdManager() : nullptr) banner->Hide();
}

}  // namespace kinloom
