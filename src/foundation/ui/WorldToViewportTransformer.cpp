/*
 * Turns a world point into viewport fractions with the camera, then scales those fractions to a UI
 * rect.
 */
#include "foundation/ui/WorldToViewportTransformer.h"

namespace kinloom {

engine::Vec2 WorldToViewportTransformer::GetViewportPos(engine::Vec3 worldPos) const {
    auto* cam = _mainCamera.Get();
    auto* canvas = _canvasRectTransform.Get();
    if (!cam || !canvas) return {};
    engine::Vec3 v = cam->WorldToViewportPoint(worldPos);
    engine::Vec2 size = canvas->GetRect().Size();
    // Viewport fractions run from 0 to 1, so taking off a half puts zero at the centre: x = 0.75
    // on a canvas 800 wide gives 200.
    return {(v.x - 0.5f) * size.x, (v.y - 0.5f) * size.y};
}

engine::Vec2 WorldToViewportTransformer::GetTownPos(engine::Vec3 worldPos) const {
    auto* cam = _mainCamera.Get();
    auto* canvas = _canvasRectTransform.Get();
    auto* picture = renderTexture.Get();
    if (!cam || !canvas || !picture) return {};
    engine::Vec3 v = cam->WorldToViewportPoint(worldPos);
    engine::Rect r = picture->GetRect();
    engine::Vec3 onPicture{r.x + v.x * r.width, r.y + v.y * r.height, 0};
    return canvas->InverseTransformPoint(picture->TransformPoint(onPicture)).xy();
}

}  // namespace kinloom
