#pragma once
#include "engine/render/ArtCache.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

// One sprite to draw into target pixels. `dst` is the unrotated rectangle; `angle` turns it about its centre
// (degrees, clockwise on screen). `scale` is target pixels per sprite pixel: it sizes a shape's corners and
// strokes, the borders of sliced art and the tiles of tiled art. Shapes are rasterised at the drawn size in
// every mode, so their corners never stretch.
struct SpriteDraw {
    const Sprite* sprite = nullptr;
    Rect dst;
    float angle = 0;
    float scale = 1;
    Color tint = Color::White();
    SpriteDrawMode mode = SpriteDrawMode::Simple;
    bool flipX = false, flipY = false;
};

// Snaps a rectangle to whole pixels (edges rounded), so still quads blit 1:1.
Rect SnapToPixels(const Rect& r);
// Draws through the art cache; a sprite key the cache does not know draws its placeholder.
void DrawSprite(ArtCache& art, const SpriteDraw& draw);

}  // namespace engine
