/*
 * Keeps the banner's shown flag and placement and announces changes through callbacks, while this
 * base itself is never ready.
 */
#include "platform/BannerAdManager.h"

#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"

namespace kinloom {

BannerAdManager::~BannerAdManager() = default;

bool BannerAdManager::IsReady(const std::string&) const { return false; }

void BannerAdManager::Show(const std::string& placement) {
    _currentPlacement = placement;
    SetIsShow(true);
    GlobalShowCallback.Invoke(this);
}

void BannerAdManager::Hide() { SetIsShow(false); }

// Raises the callback even when the value is unchanged, so a listener can hear the same state
// twice.
void BannerAdManager::SetIsShow(bool value) {
    _isShow = value;
    IsShowChangedCallback.Invoke(value);
}

// For example, 160 pixels on a 2560-high screen give 1280 * 160 / 2560 = 80 units.
float BannerAdManager::GetHeightInCanvas(float heightInScreen) const {
    const float screenHeight = static_cast<float>(engine::Engine::Current().Module<engine::RenderSystem>().ScreenSize().height);
    return screenHeight > 0 ? kReferenceHeight * heightInScreen / screenHeight : 0;
}

}  // namespace kinloom
