#pragma once
#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutElement.h"

namespace engine::ui {

// A UI graphic whose selectable may tint it: the tint multiplies its own colour when drawn, so a button's
// pressed colour never overwrites the colour the game gave it.
class TintedGraphic : public Graphic {
public:
    Color GetTint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    Color DrawColor() const { return GetColor() * tint_; }
    // Off: not drawn, still hit by raycasts (a mask that hides its own graphic).
    bool IsDrawn() const { return drawn_; }
    void SetDrawn(bool on) { drawn_ = on; }

private:
    Color tint_ = Color::White();
    bool drawn_ = true;
};

// A sprite or a plain colour in its rect: simple (optionally keeping the sprite's aspect), sliced (borders
// unstretched), tiled, or filled horizontally, vertically or radially by a fill amount. Asks the layout for
// its sprite's native size.
class Image : public TintedGraphic, public LayoutSource {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial };

    const Sprite& GetSprite() const { return sprite_; }
    Image& SetSprite(const Sprite& s);
    Image& ClearSprite() { return SetSprite(Sprite{}); }
    Type GetType() const { return type_; }
    Image& SetType(Type t) { type_ = t; return *this; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    Image& SetFillMethod(FillMethod m) { fillMethod_ = m; return *this; }
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 clockwise from the top, 1 counter-clockwise.
    int GetFillOrigin() const { return fillOrigin_; }
    Image& SetFillOrigin(int o) { fillOrigin_ = o; return *this; }
    float GetFillAmount() const { return fillAmount_; }
    Image& SetFillAmount(float a) { fillAmount_ = math::Clamp01(a); return *this; }
    bool GetPreserveAspect() const { return preserveAspect_; }
    Image& SetPreserveAspect(bool on) { preserveAspect_ = on; return *this; }
    // Sizes the rect to the sprite's native size.
    void SetNativeSize();

    AxisSizes GetLayoutSizes(Axis axis) const override;
    void OnDraw(DrawContext& context) override;
    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

protected:
    void Awake() override;

private:
    void DrawFilled(DrawContext& context, const RectTransform& rt);
    // Under a mask of a shape (a circle), the sprite is composed inside it; false when it cannot be.
    bool DrawShapedMasked(DrawContext& context, const RectTransform& rt, const engine::Rect& local);

    Sprite sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

}  // namespace engine::ui
