#pragma once
#include <vector>

#include "engine/Math.h"

struct SDL_Surface;

// Where the pieces of an image go on the target, apart from the scene tree. Rects are target pixels
// (origin top-left, y down); uv rects are parts of the texture in 0..1 with the same orientation.
namespace engine::ui {

struct ImagePiece {
    Rect dst;
    Rect uv;
    constexpr bool operator==(const ImagePiece&) const = default;
};

// Sprite borders in sprite pixels, as a sliced image keeps them unstretched.
struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool Empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

// The largest rect of the sprite's aspect inside `dst`, centred.
Rect FitAspect(const Rect& dst, float spriteWidth, float spriteHeight);

// Nine pieces (fewer where a border is zero). `borderScale` turns sprite pixels into target pixels; borders
// larger than the rect shrink to fit it.
std::vector<ImagePiece> SlicedPieces(const Rect& dst, float spriteWidth, float spriteHeight, const Border& border,
                                     float borderScale);

enum class FillOrigin { Left, Right, Bottom, Top };

// The visible part of a horizontally or vertically filled image: `amount` 0..1 of it, from `origin`.
ImagePiece LinearFill(const Rect& dst, float amount, FillOrigin origin);

// Clears the alpha of every pixel outside a pie of `amount` (0..1) turning from the top, clockwise or not.
// For radial fills, which quads cannot cut: done on the rasterised surface (RGBA32).
void ApplyRadialFill(SDL_Surface* rgba, float amount, bool clockwise);

}  // namespace engine::ui
