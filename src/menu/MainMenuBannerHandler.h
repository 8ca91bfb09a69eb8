#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace kinloom {

class GameManager;
class RemoteShopService;

// Shows or hides the old main menu's banner by the active tab and the shop window, and keeps the menu's
// areas clear of it: while the banner shows, their bottom edge sits on its top. The banner always shows at
// placement "menu"; a tab's own placement only decides whether it may.
class MainMenuBannerHandler : public engine::Component {
public:
    // Stretched areas whose bottom boundary follows the banner.
    std::vector<engine::Ref<engine::RectTransform>> _safeAreaRects;
    // Bottom bands that grow by the banner's height.
    std::vector<engine::Ref<engine::RectTransform>> _heightRects;
    float _defHeight = 110;
    float _animDuration = 0.2f;

    void Initialize();
    void OnMenuStateChanged(const std::string& navName, bool active);
    void SetBannerAd(bool state, const std::string& placement);
    void ShopOpen();
    void ShopClosed();
    void OnBannerAdManagerIsShowChanged(bool shown);
    void OnShopManagerNoAdsChanged(bool noAds);
    engine::tween::Sequence AnimateBannerRects(bool isShow);
    void AddSafeAreaRect(engine::RectTransform* rect);
    void AddSafeAreaRects(std::span<const engine::Ref<engine::RectTransform>> rects);
    void RemoveSafeAreaRect(engine::RectTransform* rect);
    void RemoveSafeAreaRects(std::span<const engine::Ref<engine::RectTransform>> rects);
    // The banner placement of a tab; empty for a tab without one.
    static std::string BannerPlacement(const std::string& navName);

    const std::string& LastBannerMenu() const { return lastBannerMenu; }

private:
    // The banner's height in canvas units while it shows, else 0.
    float BannerHeight(bool isShow) const;

    engine::Ref<GameManager> _gameManager;
    RemoteShopService* _remoteShopService = nullptr;
    std::string lastBannerMenu;
    engine::tween::Sequence _rectsTween;
};

}  // namespace kinloom
