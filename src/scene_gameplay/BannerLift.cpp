#include "scene_gameplay/BannerLift.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "platform/BannerChecker.h"
#include "platform/SafeAreaService.h"

namespace kinloom {

void BannerLift::Apply() {
    engine::RectTransform* rt = GetSceneObject().GetRectTransform();
    if (!rt) return;
    // The strip's height in this canvas's units (the checker's own canvas unit is of another reference height).
    engine::Canvas* canvas = GetSceneObject().GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->RootCanvas()->ScaleFactor() : 1;
    const float lift = SafeAreaService::Banner() && scale > 0 ? BannerChecker::GetBannerHeightPixels() / scale : 0;
    const engine::Vec2 low = rt->GetOffsetMin();
    if (low.y != lift) rt->SetOffsetMin({low.x, lift});
}

bool BannerLift::CloneInto(engine::SceneObject& copy, engine::RefRemap&) const {
    auto& c = copy.AddComponent<BannerLift>();
    c.SetEnabled(IsEnabled());
    return true;
}

}  // namespace kinloom
