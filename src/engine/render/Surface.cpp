#include "engine/render/Surface.h"

#include <SDL2/SDL.h>

#include <vector>

#include "engine/Log.h"

namespace engine {

void SurfaceDeleter::operator()(SDL_Surface* s) const {
    if (s) SDL_FreeSurface(s);
}

namespace surface {

SurfacePtr Make(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Error("Render", fmt::format("bad surface size {}x{}", width, height));
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error("Render", std::string("cannot make a surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_memset(s->pixels, 0, static_cast<size_t>(s->pitch) * height);
    return SurfacePtr(s);
}

SurfacePtr ToRgba32(SDL_Surface* source) {
    if (!source) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) Log::Error("Render", std::string("cannot convert a surface: ") + SDL_GetError());
    return SurfacePtr(s);
}

SurfacePtr Scale(SDL_Surface* source, int width, int height) {
    SurfacePtr src = ToRgba32(source);
    SurfacePtr dst = Make(width, height);
    if (!src || !dst) return nullptr;
    const int sw = src->w, sh = src->h;
    const float fx = static_cast<float>(sw) / width, fy = static_cast<float>(sh) / height;
    const auto* sp = static_cast<const uint8_t*>(src->pixels);
    auto* dp = static_cast<uint8_t*>(dst->pixels);
    // Each output pixel averages the source area it covers (at least one source pixel, so enlarging is
    // a smooth-ish nearest pick); colour is weighted by alpha so transparent black does not darken edges.
    for (int y = 0; y < height; ++y) {
        float y0 = y * fy, y1 = std::max(y0 + 1e-4f, (y + 1) * fy);
        if (fy < 1) { y0 = (y + 0.5f) * fy - 0.5f; y1 = y0 + 1; }
        for (int x = 0; x < width; ++x) {
            float x0 = x * fx, x1 = std::max(x0 + 1e-4f, (x + 1) * fx);
            if (fx < 1) { x0 = (x + 0.5f) * fx - 0.5f; x1 = x0 + 1; }
            double r = 0, g = 0, b = 0, a = 0, wsum = 0;
            for (int sy = static_cast<int>(std::floor(y0)); sy < y1; ++sy) {
                float wy = std::min<float>(y1, sy + 1) - std::max<float>(y0, sy);
                if (wy <= 0) continue;
                int cy = std::clamp(sy, 0, sh - 1);
                for (int sx = static_cast<int>(std::floor(x0)); sx < x1; ++sx) {
                    float wx = std::min<float>(x1, sx + 1) - std::max<float>(x0, sx);
                    if (wx <= 0) continue;
                    int cx = std::clamp(sx, 0, sw - 1);
                    const uint8_t* p = sp + cy * src->pitch + cx * 4;
                    double w = wx * wy, pa = p[3] * w;
                    r += p[0] * pa; g += p[1] * pa; b += p[2] * pa; a += pa; wsum += w;
                }
            }
            uint8_t* q = dp + y * dst->pitch + x * 4;
            if (a > 0) {
                q[0] = static_cast<uint8_t>(std::min(255.0, r / a + 0.5));
                q[1] = static_cast<uint8_t>(std::min(255.0, g / a + 0.5));
                q[2] = static_cast<uint8_t>(std::min(255.0, b / a + 0.5));
                q[3] = static_cast<uint8_t>(std::min(255.0, a / wsum + 0.5));
            }
        }
    }
    return dst;
}

Rect OpaqueBounds(SDL_Surface* rgba) {
    if (!rgba) return {};
    int minX = rgba->w, minY = rgba->h, maxX = -1, maxY = -1;
    const auto* p = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (p[y * rgba->pitch + x * 4 + 3]) {
                minX = std::min(minX, x); maxX = std::max(maxX, x);
                minY = std::min(minY, y); maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {};
    return {static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
            static_cast<float>(maxY - minY + 1)};
}

void Tint(SDL_Surface* rgba, Color tint) {
    if (!rgba || tint == Color::White()) return;
    const int m[4] = {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
    // One table of products per channel: large art (a tinted backdrop) is tinted at a look-up a byte.
    uint8_t product[4][256];
    for (int c = 0; c < 4; ++c)
        for (int v = 0; v < 256; ++v) product[c][v] = static_cast<uint8_t>((v * m[c] + 127) / 255);
    for (int y = 0; y < rgba->h; ++y) {
        auto* p = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x, p += 4) {
            p[0] = product[0][p[0]];
            p[1] = product[1][p[1]];
            p[2] = product[2][p[2]];
            p[3] = product[3][p[3]];
        }
    }
}

SurfacePtr Placeholder(int width, int height) {
    SurfacePtr s = Make(std::max(1, width), std::max(1, height));
    if (!s) return nullptr;
    const int cell = std::max(2, std::min(s->w, s->h) / 4);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
            uint8_t* q = row + x * 4;
            q[0] = magenta ? 255 : 0; q[1] = 0; q[2] = magenta ? 255 : 0; q[3] = 255;
        }
    }
    return s;
}

}  // namespace surface
}  // namespace engine
