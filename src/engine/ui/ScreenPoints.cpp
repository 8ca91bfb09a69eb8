/*
 * Converts between screen points and a UI rect's local space by way of the root canvas found above
 * the rect. The two screen-to-rect queries hand that canvas's mapping function to the rect, while
 * the reverse goes from local to world and then through the canvas's camera.
 */
#include "engine/ui/ScreenPoints.h"

#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"

namespace engine::ui {

namespace {
Canvas* RootCanvasOf(const RectTransform& rect) {
    Canvas* c = rect.GetSceneObject().GetComponentInParent<Canvas>();
    return c ? c->RootCanvas() : nullptr;
}
}  // namespace

bool ScreenPointToLocal(const RectTransform& rect, Vec2 screen, Vec2& local) {
    Canvas* canvas = RootCanvasOf(rect);
    return canvas && rect.ScreenPointToLocalPoint(screen, canvas->ScreenToWorldFunction(), local);
}

bool RectContainsScreenPoint(const RectTransform& rect, Vec2 screen) {
    Canvas* canvas = RootCanvasOf(rect);
    return canvas && rect.ContainsScreenPoint(screen, canvas->ScreenToWorldFunction());
}

bool LocalToScreenPoint(const RectTransform& rect, Vec2 local, Vec2& screen) {
    Canvas* canvas = RootCanvasOf(rect);
    if (!canvas) return false;
    Vec3 world = rect.TransformPoint(Vec3(local));
    // On an overlay canvas the world x and y already are the screen point, so no camera is needed.
    if (canvas->EffectiveMode() == Canvas::RenderMode::Overlay) {
        screen = world.xy();
        return true;
    }
    const Camera* camera = canvas->EventCamera();
    if (!camera) return false;
    screen = camera->WorldToScreenPoint(world).xy();
    return true;
}

}  // namespace engine::ui
