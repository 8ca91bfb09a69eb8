#pragma once
#include <string>

#include "engine/Component.h"

namespace kinloom {

// Shows or hides the old main menu's banner by the active tab: the banner always shows at placement "menu",
// and the tab's own placement only decides whether it may.
class MainMenuBannerHandler : public engine::Component {
public:
    void Initialize();
    void OnMenuStateChanged(const std::string& navName, bool active);
    void SetBannerAd(bool state, const std::string& placement);
    void OnShopManagerNoAdsChanged(bool noAds);
    // The banner placement of a tab; empty for a tab without one.
    static std::string BannerPlacement(const std::string& navName);

    const std::string& LastBannerMenu() const { return lastBannerMenu; }

private:
    std::string lastBannerMenu;
};

}  // namespace kinloom
