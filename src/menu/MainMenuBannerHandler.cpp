/*
 * Decides when the banner shows and moves the menu's areas out of its way. Tab changes, shop
 * events and the first request from Initialize go through SetBannerAd, which asks the economy data
 * and the game manager before showing. The areas then follow the banner's actual state, both right
 * after a request and on its own show-changed report. Initialize must run first: it stores the
 * game manager, without which SetBannerAd does nothing and the banner height comes out as 0.
 */
#include "menu/MainMenuBannerHandler.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/tween/Tweeners.h"
#include "foundation/util/TransformExtension.h"
#include "game/EconomyDataService.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/RemoteShop.h"
#include "platform/BannerAdManager.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
constexpr const char* kTag = "MainMenuBanner";
constexpr const char* kBannerPlacement = "menu";
}  // namespace

void MainMenuBannerHandler::Initialize() {
    _gameManager = GameManager::Current();
    GameManager* gm = _gameManager.Get();
    if (!gm) return;
    if (auto* banner = gm->BannerAdManager()) banner->IsShowChangedCallback.Add(*this, [this](bool shown) { OnBannerAdManagerIsShowChanged(shown); });
    if (auto* shop = gm->ShopManager()) shop->IsNoAdsChangedCallback.Add(*this, [this](bool noAds) { OnShopManagerNoAdsChanged(noAds); });
    gm->NavMenuStateChanged.Add(*this, [this](const std::string& navName, bool active) { OnMenuStateChanged(navName, active); });
    if (LiveOpsSystem* system = LiveOpsSystem::IfInitialized()) {
        // A failed lookup costs only the shop events: the pointer stays null, the subscriptions
        // below are skipped and the first banner request still goes out.
        try {
            _remoteShopService = &system->Find<RemoteShopService>();
        } catch (const std::exception& e) {
            engine::Log::Warning(kTag, std::string("The shop's openings are not followed: ") + e.what());
        }
    }
    if (_remoteShopService) {
        _remoteShopService->remoteShop.OnShopOpened.Add(*this, [this] { ShopOpen(); });
        _remoteShopService->remoteShop.OnShopClosed.Add(*this, [this] { ShopClosed(); });
    }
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
    // Tabs being left report false and are ignored. The shop tab is skipped so that lastBannerMenu
    // keeps the tab before it: nav_skin followed by nav_shop leaves "Skins", which ShopClosed then
    // asks for again.
    if (!active || navName == "nav_shop") return;
    lastBannerMenu = BannerPlacement(navName);
    SetBannerAd(true, lastBannerMenu);
}

void MainMenuBannerHandler::SetBannerAd(bool state, const std::string& placement) {
    GameManager* gm = _gameManager.Get();
    BannerAdManager* banner = gm ? gm->BannerAdManager() : nullptr;
    if (!banner) return;
    if (state && EconomyDataService::IsBannerAdPlacement(placement) && gm->IsBannerAdMenuShowable()) {
        banner->Show(kBannerPlacement);
        // The height comes from IsShow, not from the request having been made; a later change
        // arrives through OnBannerAdManagerIsShowChanged.
        AnimateBannerRects(banner->IsShow());
        return;
    }
    banner->Hide();
    AnimateBannerRects(false);
}

void MainMenuBannerHandler::ShopOpen() { SetBannerAd(true, "Shop"); }

void MainMenuBannerHandler::ShopClosed() { SetBannerAd(true, lastBannerMenu); }

void MainMenuBannerHandler::OnBannerAdManagerIsShowChanged(bool shown) { AnimateBannerRects(shown); }

void MainMenuBannerHandler::OnShopManagerNoAdsChanged(bool noAds) {
    // Only gaining no-ads matters here; after a change back to false, the next tab or shop event
    // has to ask for the banner.
    if (!noAds) return;
    GameManager* gm = _gameManager.Get();
    // The areas follow the banner's own show-changed report.
    if (auto* banner = gm ? gm->BannerAdManager() : nullptr) banner->Hide();
}

float MainMenuBannerHandler::BannerHeight(bool isShow) const {
    GameManager* gm = _gameManager.Get();
    BannerAdManager* banner = gm ? gm->BannerAdManager() : nullptr;
    return isShow && banner ? banner->GetBannerCanvasHeight() : 0;
}

tw::Sequence MainMenuBannerHandler::AnimateBannerRects(bool isShow) {
    const float h = BannerHeight(isShow);
    // A newer report takes over from a move still running, so the areas end where the banner last went.
    _rectsTween.Kill();
    tw::Sequence s = tw::MakeSequence(*this);
    for (auto& rect : _safeAreaRects)
        if (auto* r = rect.Get()) s.Join(TransformExtension::AnimateBottomBoundary(*r, h, _animDuration));
    // The height is built from _defHeight, not from the current size, so repeated reports don't
    // add up: with 110 and a banner of 50 a band goes to 160, and back to 110 on hide. The width
    // is kept.
    for (auto& rect : _heightRects)
        if (auto* r = rect.Get()) s.Join(tw::SizeDelta(*r, {r->GetSizeDelta().x, _defHeight + h}, _animDuration));
    _rectsTween = s;
    return s;
}

void MainMenuBannerHandler::AddSafeAreaRect(engine::RectTransform* rect) {
    if (!rect) return;
    if (std::find(_safeAreaRects.begin(), _safeAreaRects.end(), engine::Ref<engine::RectTransform>(rect)) == _safeAreaRects.end())
        _safeAreaRects.emplace_back(rect);
    GameManager* gm = _gameManager.Get();
    BannerAdManager* banner = gm ? gm->BannerAdManager() : nullptr;
    // Runs for a rect already in the list too, and brings a late area in line with the banner as
    // it stands now instead of at the next report.
    TransformExtension::AnimateBottomBoundary(*rect, BannerHeight(banner && banner->IsShow()), _animDuration);
}

void MainMenuBannerHandler::AddSafeAreaRects(std::span<const engine::Ref<engine::RectTransform>> rects) {
    for (const auto& rect : rects) AddSafeAreaRect(rect.Get());
}

void MainMenuBannerHandler::RemoveSafeAreaRect(engine::RectTransform* rect) {
    // Nothing moves the rect back here; later banner moves just leave it out.
    std::erase(_safeAreaRects, engine::Ref<engine::RectTransform>(rect));
}

void MainMenuBannerHandler::RemoveSafeAreaRects(std::span<const engine::Ref<engine::RectTransform>> rects) {
    for (const auto& rect : rects) RemoveSafeAreaRect(rect.Get());
}

}  // namespace kinloom
