/*
 * Draws a text object through cached text images and reports its size and bounds in world units.
 * Layout works in units of 1/100 world unit, so sizes are multiplied by kPixelsPerUnit on the way
 * in and divided on the way out. Each successful draw stores the measured size, which the bounds
 * then use on axes without a set size.
 */
#include "engine/render/WorldText.h"

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextDraw.h"
#include "engine/text/FontSet.h"

namespace engine {

Vec2 WorldText::GetPreferredSize() const {
    Vec2 px = PreferredSize(GetEngine().Module<FontSet>(), text_, style_, size_.x * kPixelsPerUnit);
    return px / kPixelsPerUnit;
}

Rect WorldText::GetBounds() const {
    Vec2 s{size_.x > 0 ? size_.x : measured_.x, size_.y > 0 ? size_.y : measured_.y};
    // Before the first draw the text's size is unknown: a generous guess keeps it from being culled.
    if (s.x <= 0 || s.y <= 0) s = {std::max(s.x, 10.f), std::max(s.y, 10.f)};
    return WorldBoundsOf(GetTransform(), {-s.x / 2, -s.y / 2, s.x, s.y});
}

void WorldText::Render(RenderContext& ctx) {
    if (text_.empty() || color_.a <= 0) return;
    Affine2D m = ctx.LocalToTarget(GetTransform());
    // Pixels per layout unit: the map's scale for one world pixel.
    Placement unit = Place(m, {0, 0, 1, 1});
    // At 200 target pixels per world unit this gives 2, so the text is rasterised at twice its
    // layout size.
    float pixelScale = unit.UniformScale() / kPixelsPerUnit;
    Vec2 box = size_ * kPixelsPerUnit;
    TextImage image = GetTextImage(ctx.art, GetEngine().Module<FontSet>(), text_, style_, box, pixelScale);
    if (!image) return;
    measured_ = image.size / kPixelsPerUnit;
    ctx.backend.SetLabel("text");
    DrawTextImage(ctx.backend, image, Place(m, TextImageLocalRect(image, box, 1 / kPixelsPerUnit)), color_);
}

bool WorldText::CloneInto(SceneObject& copy, RefRemap& remap) const {
    // The measured size is not copied: a clone relies on the guessed bounds until its first draw.
    auto& t = CloneFields(*this, copy, remap, &WorldText::text_, &WorldText::style_, &WorldText::color_,
            &WorldText::size_);
    CopyRendererValues(t);
    return true;
}

}  // namespace engine
