#pragma once

#include "engine/Math.h"

struct SDL_Surface;

// Where the parts of an image go, apart from the scene tree. Rects are in the image's local space (y up);
// uv rects are parts of the texture in 0..1 with its origin top-left, y down.
namespace engine::ui {

struct ImagePiece {
    Rect dst;
    Rect uv;
    constexpr bool operator==(const ImagePiece&) const = default;
};

// The largest rect of the sprite's aspect inside `dst`, centred.
Rect FitAspect(const Rect& dst, float spriteWidth, float spriteHeight);

enum class FillOrigin { Left, Right, Bottom, Top };

// The visible part of a horizontally or vertically filled image `local`: `amount` 0..1 of it, from `origin`.
ImagePiece LinearFill(const Rect& local, float amount, FillOrigin origin);

// Clears the alpha of every pixel outside a pie of `amount` (0..1) turning from the top, clockwise or not.
// For radial fills, which quads cannot cut: done on the rasterised surface (RGBA32).
void ApplyRadialFill(SDL_Surface* rgba, float amount, bool clockwise);

}  // namespace engine::ui
