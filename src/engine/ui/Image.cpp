/*
 * Draws a sprite or a plain colour into a rect and tells the layout how big that sprite wants to
 * be. OnDraw picks one path: filled images go to DrawFilled, an empty sprite becomes a coloured
 * rect, a simple sprite under a shaped mask is tried in DrawShapedMasked, and the rest end in
 * DrawSprite. The paths that make their own textures rasterise them in white at the placed pixel
 * size and apply the colour when drawing.
 */
#include "engine/ui/Image.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"

namespace engine::ui {

Image& Image::SetSprite(const Sprite& s) {
    // The layout is marked dirty only when the native size or the emptiness changes, so swapping
    // sprites of one size costs no rebuild.
    bool resized = s.size != sprite_.size || s.Empty() != sprite_.Empty();
    sprite_ = s;
    if (resized)
        if (RectTransform* r = GetRectTransform()) LayoutRebuilder::MarkDirty(*r);
    return *this;
}

// UI that can be hit needs the event system running from its first frame.
void Image::Awake() { GetEngine().Module<EventSystem>(); }

void Image::SetNativeSize() {
    if (RectTransform* r = GetRectTransform(); r && !sprite_.Empty()) {
        r->SetSizeWithCurrentAnchors(Axis::Horizontal, sprite_.size.x);
        r->SetSizeWithCurrentAnchors(Axis::Vertical, sprite_.size.y);
    }
}

AxisSizes Image::GetLayoutSizes(Axis axis) const {
    // Without a sprite there is no native size to ask for, so a plain colour takes whatever the
    // layout gives it.
    if (sprite_.Empty()) return {};
    bool h = axis == Axis::Horizontal;
    float native = h ? sprite_.size.x : sprite_.size.y;
    float borders = h ? sprite_.border.left + sprite_.border.right : sprite_.border.top + sprite_.border.bottom;
    // Sliced and tiled sprites ask for at least their borders: a sliced sprite 100 wide with
    // borders 10 and 12 gives min 22, preferred 100, flexible 0. Other types may shrink to
    // nothing.
    return {type_ == Type::Sliced || type_ == Type::Tiled ? borders : 0.f, native, 0};
}

void Image::OnDraw(DrawContext& context) {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return;
    Color color = DrawColor();
    if (color.a <= 0 || !IsDrawn()) return;
    context.SetLabel(GetName());
    engine::Rect local = rt->GetRect();
    // Filled is settled before the empty-sprite case because DrawFilled handles an empty sprite
    // itself, cutting the plain rect by the fill amount.
    if (type_ == Type::Filled) {
        DrawFilled(context, *rt);
        return;
    }
    if (sprite_.Empty()) {
        context.FillRect(context.Place(*rt, local), color);
        return;
    }
    if (type_ == Type::Simple && preserveAspect_) local = FitAspect(local, sprite_.size.x, sprite_.size.y);
    // A false result means nothing was drawn, and the sprite falls through to the ordinary draw
    // below.
    if (type_ == Type::Simple && DrawShapedMasked(context, *rt, local)) return;
    SpriteDrawMode mode = type_ == Type::Sliced  ? SpriteDrawMode::Sliced
                          : type_ == Type::Tiled ? SpriteDrawMode::Tiled
                                                 : SpriteDrawMode::Simple;
    context.DrawSprite(sprite_, context.Place(*rt, local), color, mode);
}

bool Image::DrawShapedMasked(DrawContext& context, const RectTransform& rt, const engine::Rect& local) {
    const Image* mask = ShapedMaskAbove(GetSceneObject());
    if (!mask || sprite_.Empty() || !mask->GetRectTransform()) return false;
    Placement at = context.Place(rt, local);
    Placement mp = context.Place(*mask->GetRectTransform());
    if (at.angle != 0 || mp.angle != 0) return false;  // turning: the clip rect alone
    PixelSize px{std::max(1, static_cast<int>(std::lround(at.dst.width))),
                 std::max(1, static_cast<int>(std::lround(at.dst.height)))};
    // The mask's rect is taken relative to the image's own corner: an image placed at x 100 under
    // a mask at x 80 gets a mask x of -20.
    engine::Rect maskRect{mp.dst.x - at.dst.x, mp.dst.y - at.dst.y, mp.dst.width, mp.dst.height};
    ArtTexture t = context.Art().GetMasked(sprite_, px, at.UniformScale(), Color::White(), mask->GetSprite(), maskRect,
                                           mp.UniformScale(), true);
    if (!t) return false;
    context.DrawTexture(t, at, DrawColor());
    return true;
}

void Image::DrawFilled(DrawContext& context, const RectTransform& rt) {
    if (fillAmount_ <= 0) return;
    engine::Rect local = rt.GetRect();
    if (preserveAspect_ && !sprite_.Empty()) local = FitAspect(local, sprite_.size.x, sprite_.size.y);
    Color color = DrawColor();
    Placement full = context.Place(rt, local);
    // Rounded to whole pixels and kept at 1 or more, so a rect thinner than half a pixel never
    // asks for a texture of size 0.
    PixelSize px{std::max(1, static_cast<int>(std::lround(full.dst.width))),
                 std::max(1, static_cast<int>(std::lround(full.dst.height)))};
    Sprite art = sprite_.Empty() ? Sprite::Shape("shape/rect", {local.width, local.height}) : sprite_;

    if (fillMethod_ == FillMethod::Radial) {
        if (fillAmount_ >= 1) {
            context.DrawSprite(art, full, color);
            return;
        }
        // Quantised to a thousandth, so a fill animating slowly does not make a texture per frame.
        int steps = static_cast<int>(std::lround(fillAmount_ * 1000));
        bool clockwise = fillOrigin_ == 0;
        // The key names the art, pixel size, rounded amount and direction; the colour stays out
        // because it is applied at draw time. An amount of 0.2504 gives 250 steps and shares its
        // texture with 0.25.
        std::string key = fmt::format("radial|{}|{}x{}|{}|{}", art.key, px.width, px.height, steps, clockwise);
        float scale = full.UniformScale();
        ArtCache& cache = context.Art();
        context.DrawCached(key, [&]() -> SurfacePtr {
            SurfacePtr s = cache.RasterizeSurface(art, px, scale, Color::White());
            // Cuts by the rounded steps, not by fillAmount_, so the pixels match the key they are
            // stored under.
            ApplyRadialFill(s.get(), steps / 1000.f, clockwise);
            return s;
        }, full, color);
        return;
    }
    FillOrigin origin = fillMethod_ == FillMethod::Horizontal ? (fillOrigin_ == 0 ? FillOrigin::Left : FillOrigin::Right)
                                                              : (fillOrigin_ == 0 ? FillOrigin::Bottom : FillOrigin::Top);
    ImagePiece piece = LinearFill(local, fillAmount_, origin);
    if (sprite_.Empty()) {
        context.FillRect(context.Place(rt, piece.dst), color);
        return;
    }
    // The texture is made for the full rect and piece.uv selects the part shown, so a changing
    // amount uncovers the sprite without stretching it or rasterising it at another size.
    ArtTexture texture = context.Art().Get(art, px, full.UniformScale(), Color::White());
    context.DrawTexture(texture, context.Place(rt, piece.dst), color, piece.uv);
}

bool Image::CloneInto(SceneObject& copy, RefRemap& remap) const {
    auto& i = CloneFields(*this, copy, remap, &Image::sprite_, &Image::type_, &Image::fillMethod_, &Image::fillOrigin_,
            &Image::fillAmount_, &Image::preserveAspect_);
    CopyGraphicValues(i);
    return true;
}

}  // namespace engine::ui
