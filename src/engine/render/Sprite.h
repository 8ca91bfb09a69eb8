#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// Widths of a sprite's edges that stay unstretched in sliced drawing, in sprite pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// What an image or sprite renderer shows: art by key, rasterised by the art cache at the size it is drawn at,
// or a texture (a camera's render target). Keys:
//   "shape/rect"                                   a filled rectangle
//   "shape/rounded?r=24"                           rounded rectangle, corner radius in sprite pixels
//   "shape/circle"                                 circle (a capsule when not square)
//   "shape/ring?w=8"                               ring of stroke width w
//   "shape/outline?r=24&w=4"                       outline of a rounded rectangle
//   "shape/dashed?r=24&w=4&dash=16&gap=10"         the same outline in dashes, spaced evenly all round
//   "shape/gradient?from=#RRGGBB&to=#RRGGBB&dir=v&r=0"  vertical (top to bottom) or horizontal (dir=h) gradient
//   "shape/shadow?r=24&blur=16&a=0.35"             soft shadow: a rounded rectangle fading out over `blur`
//   "shape/triangle"                               a triangle pointing up (arrow heads; turn it with the transform)
//   "emoji/<sequence>"                             a glyph of the colour emoji font (ZWJ sequences too)
// Shapes are white unless they say otherwise, so the drawing colour tints them.
struct Sprite {
    std::string key;
    TextureId texture = 0;      // drawn as is when set (key is then only a label)
    Vec2 size{100, 100};        // native size in sprite pixels
    SpriteBorder border;        // for sliced drawing of textures and emoji
    float pixelsPerUnit = 100;  // world renderers: native size / pixelsPerUnit is the size in units

    bool Empty() const { return key.empty() && texture == 0; }
    bool operator==(const Sprite&) const = default;

    // A procedural shape by key; `size` is its native size.
    static Sprite Shape(std::string key, Vec2 size = {100, 100});
    // A glyph of the emoji font (UTF-8; may be a ZWJ sequence). Native size: the font's strike, square.
    static Sprite Emoji(std::string sequence);
    // A texture the backend owns (a render target); native size is the texture's.
    static Sprite FromTexture(TextureId texture, PixelSize size);
};

}  // namespace engine
