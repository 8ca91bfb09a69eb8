/*
 * Keeps one safe rect per engine and turns it into anchors on the component's rect. LateUpdate
 * compares the current safe rect and screen size with those last applied, and calls Apply only on
 * a difference.
 */
#include "engine/ui/SafeArea.h"

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/RenderSystem.h"

namespace engine::ui {

namespace {
// The safe rect of the screen, kept per engine.
struct SafeAreaState {
    explicit SafeAreaState(Engine&) {}
    Rect safe;
};
}  // namespace

void SafeArea::SetScreenSafeArea(Engine& engine, Rect safe) { engine.Module<SafeAreaState>().safe = safe; }

Rect SafeArea::GetScreenSafeArea(Engine& engine, Vec2 screenSize) {
    Rect safe = engine.Module<SafeAreaState>().safe;
    if (safe.width <= 0 || safe.height <= 0) return {0, 0, screenSize.x, screenSize.y};
    return safe;
}

void SafeArea::Apply(Vec2 screen) {
    RectTransform* rt = GetSceneObject().GetRectTransform();
    // Also guards the divisions below. Returning before the applied values are stored lets
    // LateUpdate try again next frame.
    if (!rt || screen.x <= 0 || screen.y <= 0) return;
    Rect safe = GetScreenSafeArea(GetEngine(), screen);
    // On a 1000 by 2000 screen, a safe rect at y 100 with full width and height 1800 gives anchors
    // (0, 0.05) and (1, 0.95).
    rt->SetAnchors({safe.x / screen.x, safe.y / screen.y}, {safe.xMax() / screen.x, safe.yMax() / screen.y});
    // Zero size delta and position leave no offset from the anchors.
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    applied_ = safe;
    appliedScreen_ = screen;
}

void SafeArea::LateUpdate() {
    PixelSize px = GetEngine().Module<RenderSystem>().ScreenSize();
    Vec2 screen{static_cast<float>(px.width), static_cast<float>(px.height)};
    if (screen != appliedScreen_ || GetScreenSafeArea(GetEngine(), screen) != applied_) Apply(screen);
}

bool SafeArea::CloneInto(SceneObject& copy, RefRemap&) const {
    copy.AddComponent<SafeArea>().SetEnabled(IsEnabled());
    return true;
}

}  // namespace engine::ui
