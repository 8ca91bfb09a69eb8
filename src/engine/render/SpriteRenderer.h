#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/SpriteDraw.h"

namespace engine {

// A sprite in the world, centred on its object. Simple mode draws the sprite's native size (size in pixels /
// pixels per unit); sliced and tiled modes draw `size` (world units), which the tray and lines set.
class SpriteRenderer : public Renderer {
public:
    const Sprite& GetSprite() const { return sprite_; }
    void SetSprite(Sprite sprite);
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    SpriteDrawMode GetDrawMode() const { return mode_; }
    void SetDrawMode(SpriteDrawMode mode) { mode_ = mode; }
    // The drawn size in world units.
    Vec2 GetSize() const;
    void SetSize(Vec2 size) { size_ = size; hasSize_ = true; }
    bool GetFlipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool GetFlipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }

    Rect LocalRect() const;
    Rect GetBounds() const override;
    void Render(RenderContext& context) override;
    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

private:
    Sprite sprite_;
    Color color_ = Color::White();
    SpriteDrawMode mode_ = SpriteDrawMode::Simple;
    Vec2 size_{1, 1};
    bool hasSize_ = false;
    bool flipX_ = false, flipY_ = false;
};

// Hides or shows renderers whose mask interaction asks for it, where their sorting key lies in
// [back, front]. A mask without a sprite, or with "shape/rect", is a clip rectangle; other shapes are composed
// into the masked sprite's pixels (unrotated sprites only).
class SpriteMask : public Component {
public:
    const Sprite& GetSprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    // Size in world units; by default the sprite's native size.
    Vec2 GetSize() const;
    void SetSize(Vec2 size) { size_ = size; hasSize_ = true; }
    void SetRange(const std::string& backLayer, int backOrder, const std::string& frontLayer, int frontOrder);
    bool Covers(int layer, int order) const;
    bool IsRect() const { return sprite_.Empty() || sprite_.key == "shape/rect"; }
    Rect LocalRect() const;
    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

private:
    Sprite sprite_;
    Vec2 size_{1, 1};
    bool hasSize_ = false;
    int backLayer_ = 0, backOrder_ = -32768, frontLayer_ = SortingLayers::kCount - 1, frontOrder_ = 32767;
};

}  // namespace engine
