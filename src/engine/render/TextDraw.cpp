#include "engine/render/TextDraw.h"

#include <SDL2/SDL.h>

namespace engine {

TextImage GetTextImage(ArtCache& art, FontSet& fonts, std::string_view text, const TextStyle& style, Vec2 box,
                       float pixelScale) {
    if (text.empty() || !(pixelScale > 0)) return {};
    // The language's direction changes how a mixed paragraph reads, not the text itself.
    // The mark sits inside the scale field so no text can make one key look like the other.
    std::string key = fmt::format("text|{:x}|{}x{}|{:.4f}{}|", style.Hash(), box.x, box.y, pixelScale,
                                  fonts.RightToLeftLanguage() ? "r" : "");
    key.append(text);
    ArtTexture t = art.GetOrMake(key, [&](ArtMeta& meta) -> SurfacePtr {
        TextLayout layout = LayoutText(fonts, text, style, box, pixelScale);
        meta.bounds = layout.bounds;
        meta.size = layout.size;
        return SurfacePtr(RasteriseText(layout));
    });
    if (!t) return {};
    return {t, t.meta.bounds, t.meta.size};
}

Rect TextImageLocalRect(const TextImage& image, Vec2 box, float k) {
    Vec2 b{box.x > 0 ? box.x : image.size.x, box.y > 0 ? box.y : image.size.y};
    // An unbounded axis lays the text out from 0; centre what was measured instead.
    float left = (-b.x / 2 + image.bounds.x) * k, top = (b.y / 2 - image.bounds.y) * k;
    float w = image.bounds.width * k, h = image.bounds.height * k;
    return {left, top - h, w, h};
}

void DrawTextImage(RenderBackend& backend, const TextImage& image, const Placement& at, Color tint) {
    if (!image || tint.a <= 0) return;
    Quad q;
    q.texture = image.texture.id;
    q.tint = tint;
    q.angle = at.angle;
    q.flipX = at.mirrored;
    q.dst = at.dst;
    const PixelSize s = image.texture.size;
    if (at.angle == 0 && std::fabs(at.dst.width - s.width) < 1.5f && std::fabs(at.dst.height - s.height) < 1.5f)
        q.dst = {std::round(at.dst.x), std::round(at.dst.y), float(s.width), float(s.height)};
    backend.Draw(q);
}

}  // namespace engine
