#pragma once
#include <cstdint>
#include <memory>

#include "engine/Math.h"

struct SDL_Surface;

namespace engine {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const;
};
// An owned SDL surface.
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

namespace surface {
// A transparent RGBA32 surface (bytes R, G, B, A in memory). Null (logged) on failure or a bad size.
SurfacePtr Make(int width, int height);
// A copy in RGBA32.
SurfacePtr ToRgba32(SDL_Surface* source);
// A copy scaled to width x height with an area filter on premultiplied colour (clean edges when shrinking far).
SurfacePtr Scale(SDL_Surface* source, int width, int height);
// The smallest rectangle holding every pixel with alpha > 0 (x, y, w, h in pixels; empty when none).
Rect OpaqueBounds(SDL_Surface* rgba);
// Multiplies every pixel by `tint` in place (RGBA32 only).
void Tint(SDL_Surface* rgba, Color tint);
// The products Tint applies, one table per channel, for art that is tinted as it is made.
struct TintTable {
    explicit TintTable(Color tint);
    bool white = true;
    uint8_t product[4][256];
    void Apply(uint8_t* pixel) const {
        for (int c = 0; c < 4; ++c) pixel[c] = product[c][pixel[c]];
    }
};
// The visible stand-in for art that is missing: a magenta and black checker.
SurfacePtr Placeholder(int width, int height);
inline uint8_t ToByte(float v) { return static_cast<uint8_t>(math::Clamp01(v) * 255.f + 0.5f); }
}  // namespace surface

}  // namespace engine
