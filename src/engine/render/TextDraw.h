#pragma once
#include <string_view>

#include "engine/render/ArtCache.h"
#include "engine/render/Placement.h"
#include "engine/text/TextLayout.h"

namespace engine {

// A text rasterised at its on-screen pixel scale and kept in the art cache by (text, style, box, scale): laid out
// and rasterised only when one of those changes. `bounds` (layout units, from the box's top-left, y down) is
// what the texture covers; `size` is the measured text.
struct TextImage {
    ArtTexture texture;
    Rect bounds;
    Vec2 size;
    explicit operator bool() const { return static_cast<bool>(texture); }
};
TextImage GetTextImage(ArtCache& art, FontSet& fonts, std::string_view text, const TextStyle& style, Vec2 box,
                       float pixelScale);

// The local rectangle (y up, in units of `unitsPerLayoutUnit`) the text image covers, for a box centred on the
// local origin; an unbounded box axis takes the measured size.
Rect TextImageLocalRect(const TextImage& image, Vec2 box, float unitsPerLayoutUnit);

// Draws a text image placed by `at` (the image's local rect mapped to target pixels): 1:1 on whole pixels when
// unrotated and of the texture's size. The colour's alpha (and a tint) go on as colour modulation.
void DrawTextImage(RenderBackend& backend, const TextImage& image, const Placement& at, Color tint);

}  // namespace engine
