#include "platform/BannerSafeArea.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/SafeArea.h"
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
    float bottom = safe.y / screen.y;
    if (SafeAreaService::Banner()) bottom = std::max(bottom, _bannerHeight / 1280.f);
    rt->SetAnchors({safe.x / screen.x, bottom}, {safe.xMax() / screen.x, safe.yMax() / screen.y});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

bool BannerSafeArea::CloneInto(engine::SceneObject& copy, engine::RefRemap&) const {
    auto& c = copy.AddComponent<BannerSafeArea>();
    c._bannerHeight = _bannerHeight;
    c.SetEnabled(IsEnabled());
    return true;
}

}  // namespace kinloom
