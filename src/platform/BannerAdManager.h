#pragma once
#include "engine/Callback.h"

namespace kinloom {

// The banner of the old generation.
class BannerAdManager {
public:
    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

    engine::Callback<BannerAdManager*> GlobalLoadCallback;
    engine::Callback<BannerAdManager*> GlobalLoadFailCallback;
    engine::Callback<BannerAdManager*> GlobalShowCallback;

    // The first main level with banners; banners in the menus.
    int _startLevelNumber = 3;
    bool _isEnabledOnMenu = false;

private:
    bool _isInitialized = false;
};

}  // namespace kinloom
