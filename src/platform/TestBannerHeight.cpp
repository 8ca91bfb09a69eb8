/*
 * Connects two buttons and two rects to a banner manager. Start settles which banner is used and
 * subscribes to it; each show change then reads the banner's height and animates the rects.
 */
#include "platform/TestBannerHeight.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "foundation/util/TransformExtension.h"
#include "game/GameManager.h"
#include "platform/BannerAdManager.h"

namespace kinloom {

// A banner given through SetBanner wins; otherwise the game core's is looked up, and the result
// may be null.
BannerAdManager* TestBannerHeight::Banner() const {
    if (banner_) return banner_;
    GameManager* gm = GameManager::Instance();
    return gm ? gm->BannerAdManager() : nullptr;
}

void TestBannerHeight::Start() {
    BannerAdManager* banner = Banner();
    if (!banner) {
        engine::Log::Warning("TestBannerHeight", "No banner manager: the view does nothing");
        return;
    }
    // Kept because the handlers use banner_ without a null check; a replacement banner must
    // therefore be set before Start.
    banner_ = banner;
    banner->IsShowChangedCallback.Add(*this, [this](bool isShow) { OnShowChanged(isShow); });
    if (auto* b = showButton.Get()) b->onClick.Add(*this, [this] { banner_->Show("test"); });
    if (auto* b = hideButton.Get()) b->onClick.Add(*this, [this] { banner_->Hide(); });
}

void TestBannerHeight::OnShowChanged(bool) {
    // The height alone decides the target, not the flag: 50 moves the edges to 50 and 150.
    const float height = banner_->GetBannerCanvasHeight();
    if (auto* r = bannerRect.Get()) TransformExtension::AnimateBottomBoundary(*r, height, kAnimDuration);
    if (auto* r = bannerPlusRect.Get()) TransformExtension::AnimateBottomBoundary(*r, height + kExtraHeight, kAnimDuration);
}

}  // namespace kinloom
