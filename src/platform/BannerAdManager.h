#pragma once
#include <string>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "sdk/ads/AdTypes.h"

namespace kinloom {

class AnalyticFrontEnd;

// The banner of the old generation. It is passive: the menus and play loops ask the game core's gates and
// call Show and Hide, and move their layout on IsShowChangedCallback.
class BannerAdManager {
public:
    static constexpr float kReferenceHeight = 1280;

    BannerAdManager() = default;
    virtual ~BannerAdManager();
    engine::Lifetime& GetLifetime() { return _lifetime; }

    virtual void Initialize() { _isInitialized = true; }
    virtual bool IsReady(const std::string& adUnitId) const;
    virtual void Show(const std::string& placement);
    virtual void Hide();
    // Banner height in units of the 1280-high reference canvas (the base has none).
    virtual float GetBannerCanvasHeight() const { return 0; }
    float GetHeightInCanvas(float heightInScreen) const;
    void SetIsShow(bool value);

    bool IsInitialized() const { return _isInitialized; }
    bool IsShow() const { return _isShow; }
    const std::string& CurrentPlacement() const { return _currentPlacement; }
    int StartLevelNumber() const { return _startLevelNumber; }
    bool IsEnabledOnMenu() const { return _isEnabledOnMenu; }
    void SetIsEnabledOnMenu(bool value) { _isEnabledOnMenu = value; }

    engine::Callback<BannerAdManager*, const sdk::ads::AdInfo&> GlobalLoadCallback;
    engine::Callback<BannerAdManager*> GlobalLoadFailCallback;
    // Raised by Show.
    engine::Callback<BannerAdManager*> GlobalShowCallback;
    engine::Callback<bool> IsShowChangedCallback;

    // The first main level with banners; banners in the menus (the remote "banner_menu_enabled").
    int _startLevelNumber = 2;
    bool _isEnabledOnMenu = false;
    // The front end that hears the revenue of every advertisement shown (the game core sets it).
    AnalyticFrontEnd* _analyticManager = nullptr;

protected:
    std::string _currentPlacement;

private:
    bool _isShow = false;
    bool _isInitialized = false;
    engine::Lifetime _lifetime;
};

}  // namespace kinloom
