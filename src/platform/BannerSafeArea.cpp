/*
 * Turns the screen's safe area, raised at the bottom by the banner, into anchors of this object's
 * UI rect. Apply reads the current screen and banner each time and keeps no state between calls,
 * so a change shows at the next LateUpdate.
 */
#include "platform/BannerSafeArea.h"

#include <string>

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/SafeArea.h"
#include "engine/Log.h"
#include "platform/BannerChecker.h"
#include "platform/SafeAreaService.h"

namespace kinloom {

float BannerSafeArea::LowerAnchor() const {
    engine::RectTransform* rt = GetSceneObject().GetRectTransform();
    return rt ? rt->GetAnchorMin().y : 0;
}

void BannerSafeArea::Apply() {
    engine::RectTransform* rt = GetSceneObject().GetRectTransform();
    engine::PixelSize px = GetEngine().Module<engine::RenderSystem>().ScreenSize();
    if (!rt || px.width <= 0 || px.height <= 0) return;
    engine::Vec2 screen{static_cast<float>(px.width), static_cast<float>(px.height)};
    engine::Rect safe = engine::ui::SafeArea::GetScreenSafeArea(GetEngine(), screen);
    const float banner = SafeAreaService::Banner() ? BannerChecker::GetBannerHeightPixels() : 0;
    // With a 2000-high screen, a safe bottom at 100 and a banner of 150 pixels, the lower anchor
    // is 250 / 2000 = 0.125.
    const engine::Vec2 min{safe.x / screen.x, (safe.y + banner) / screen.y};
    // Compared before the anchors are overwritten, so the line is logged on a change and not every
    // frame.
    if (min.y != rt->GetAnchorMin().y) engine::Log::Info("[Banner Height] banner " + std::to_string(banner));
    rt->SetAnchors(min, {safe.xMax() / screen.x, safe.yMax() / screen.y});
    // With zero size delta and position the rect has no offset left and fills exactly the area
    // between its anchors.
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

bool BannerSafeArea::CloneInto(engine::SceneObject& copy, engine::RefRemap&) const {
    auto& c = copy.AddComponent<BannerSafeArea>();
    c.SetEnabled(IsEnabled());
    return true;
}

}  // namespace kinloom
