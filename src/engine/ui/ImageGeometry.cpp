/*
 * Works out where the parts of an image go and cuts pie shapes out of rasterised pixels. The rect
 * functions only compute values, while ApplyRadialFill changes the surface it is given in place.
 */
#include "engine/ui/ImageGeometry.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace engine::ui {

Rect FitAspect(const Rect& dst, float spriteWidth, float spriteHeight) {
    if (spriteWidth <= 0 || spriteHeight <= 0 || dst.width <= 0 || dst.height <= 0) return dst;
    // The smaller ratio wins so that both sides fit: a 100x50 sprite in a 200x200 rect scales by 2
    // to 200x100, with 50 left above and below.
    float scale = std::min(dst.width / spriteWidth, dst.height / spriteHeight);
    float w = spriteWidth * scale, h = spriteHeight * scale;
    return {dst.x + (dst.width - w) / 2, dst.y + (dst.height - h) / 2, w, h};
}

ImagePiece LinearFill(const Rect& r, float amount, FillOrigin origin) {
    amount = math::Clamp01(amount);
    float w = r.width * amount, h = r.height * amount;
    switch (origin) {
    case FillOrigin::Left: return {{r.x, r.y, w, r.height}, {0, 0, amount, 1}};
    case FillOrigin::Right: return {{r.xMax() - w, r.y, w, r.height}, {1 - amount, 0, amount, 1}};
    // The uv offset follows the edge: amount 0.25 from the right shows u from 0.75 to 1. Bottom
    // likewise starts v at 0.75, since v runs down while the rect's y runs up.
    case FillOrigin::Bottom: return {{r.x, r.y, r.width, h}, {0, 1 - amount, 1, amount}};
    case FillOrigin::Top: return {{r.x, r.yMax() - h, r.width, h}, {0, 0, 1, amount}};
    }
    return {r, {0, 0, 1, 1}};
}

void ApplyRadialFill(SDL_Surface* rgba, float amount, bool clockwise) {
    if (!rgba || rgba->format->BytesPerPixel != 4) return;
    amount = math::Clamp01(amount);
    if (amount >= 1) return;
    const float cx = rgba->w / 2.f, cy = rgba->h / 2.f;
    const float limit = amount * 2 * math::Pi;
    SDL_LockSurface(rgba);
    const SDL_PixelFormat* f = rgba->format;
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // Angle from the top, growing clockwise on screen (y is down).
            float a = std::atan2(dx, -dy);
            if (!clockwise) a = -a;
            // Wraps atan2's -Pi..Pi into one full turn, so amount 0.25 clockwise keeps angles up
            // to Pi/2, the top right quarter.
            if (a < 0) a += 2 * math::Pi;
            if (a > limit) row[x] &= ~f->Amask;
        }
    }
    SDL_UnlockSurface(rgba);
}

}  // namespace engine::ui
