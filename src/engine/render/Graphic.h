#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/render/ArtCache.h"
#include "engine/render/Placement.h"
#include "engine/render/SpriteDraw.h"

namespace engine {

class Canvas;
class Camera;

// What a Graphic draws with, inside one canvas pass. Positions come from Place(): a RectTransform's rect (or
// any local rect of a transform) in target pixels. Every draw multiplies its colour's alpha by Alpha(), the
// inherited alpha of the canvas groups above the graphic, and is cut to the innermost clip rect pushed.
class DrawContext {
public:
    DrawContext(RenderBackend& backend, ArtCache& art, Canvas& canvas, const Camera* camera, Affine2D worldToTarget);

    RenderBackend& Backend() { return backend_; }
    ArtCache& Art() { return art_; }
    Canvas& GetCanvas() { return canvas_; }
    // The camera drawing this canvas (null for overlays).
    const Camera* GetCamera() const { return camera_; }
    const Affine2D& WorldToTarget() const { return worldToTarget_; }

    Placement Place(const Transform& t, const Rect& local) const;
    Placement Place(const RectTransform& rt) const { return Place(rt, rt.GetRect()); }

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }

    // Clip rects nest: each is cut to the one outside it. Target pixels.
    void PushClip(const Rect& targetRect);
    void PopClip();
    std::optional<Rect> Clip() const { return clips_.empty() ? std::nullopt : std::optional<Rect>(clips_.back()); }

    // A sprite in a placement: `scale` of the placement sizes shape corners and sliced borders (UI pixels of
    // the sprite per UI pixel of the rect).
    void DrawSprite(const Sprite& sprite, const Placement& at, Color color, SpriteDrawMode mode = SpriteDrawMode::Simple,
                    bool flipX = false, bool flipY = false);
    void FillRect(const Placement& at, Color color);
    // A texture the caller has (a render texture, a cached text): drawn into `at` with the uv rect.
    void DrawTexture(const ArtTexture& texture, const Placement& at, Color color, Rect uv = {0, 0, 1, 1});
    // A surface made on a cache miss (a rasterised text), kept under `key`, drawn into `at`: 1:1 on whole pixels
    // when unrotated and of the surface's size.
    void DrawCached(const std::string& key, const std::function<SurfacePtr()>& make, const Placement& at, Color tint);
    // A label for recorded draws (the object's name by default).
    void SetLabel(std::string_view label) { backend_.SetLabel(label); }

private:
    void Emit(Quad q);
    RenderBackend& backend_;
    ArtCache& art_;
    Canvas& canvas_;
    const Camera* camera_;
    Affine2D worldToTarget_;
    float alpha_ = 1;
    std::vector<Rect> clips_;
};

// Anything drawn inside a canvas, in tree order (later siblings on top). The UI toolkit's images and texts
// derive from it and implement OnDraw.
class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    virtual void SetColor(Color c) { color_ = c; }
    // Whether the UI raycast hits it.
    bool GetRaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    RectTransform* GetRectTransform() const;
    // The nearest canvas on this object or above it.
    Canvas* GetCanvas() const;

    virtual void OnDraw(DrawContext& context) = 0;

protected:
    void CopyGraphicValues(Graphic& to) const;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

// A component whose object's children are drawn between BeginClip and EndClip (rect masks push a clip rect;
// shaped masks compose). The object's own graphics are drawn before BeginClip.
class CanvasClipper : public Component {
public:
    virtual void BeginClip(DrawContext& context) = 0;
    virtual void EndClip(DrawContext& context) = 0;
};

// Draws a canvas and its subtree in tree order: canvas groups' alpha, clippers, graphics.
void DrawCanvas(DrawContext& context, SceneObject& root);

}  // namespace engine
