#include "engine/render/Surface.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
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
    // SDL clears the pixels of a surface it allocates: a second pass over a full-screen one costs ~0.5 ms.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error("Render", std::string("cannot make a surface: ") + SDL_GetError());
        return nullptr;
    }
    return SurfacePtr(s);
}

SurfacePtr ToRgba32(SDL_Surface* source) {
    if (!source) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) Log::Error("Render", std::string("cannot convert a surface: ") + SDL_GetError());
    return SurfacePtr(s);
}

namespace {

// The source pixels one output column (or row) covers, with their weights, as the area filter computes them.
struct Span {
    int first = 0;  // index into the source indices and weights
    int count = 0;
};

std::vector<Span> Spans(int out, int in, float f, std::vector<int>& at, std::vector<float>& weight) {
    std::vector<Span> spans(static_cast<size_t>(out));
    for (int i = 0; i < out; ++i) {
        float a = i * f, b = std::max(a + 1e-4f, (i + 1) * f);
        if (f < 1) { a = (i + 0.5f) * f - 0.5f; b = a + 1; }
        spans[i].first = static_cast<int>(weight.size());
        for (int s = static_cast<int>(std::floor(a)); s < b; ++s) {
            float w = std::min<float>(b, s + 1) - std::max<float>(a, s);
            if (w <= 0) continue;
            at.push_back(std::clamp(s, 0, in - 1));
            weight.push_back(w);
        }
        spans[i].count = static_cast<int>(weight.size()) - spans[i].first;
    }
    return spans;
}

}  // namespace

SurfacePtr Scale(SDL_Surface* source, int width, int height) {
    if (!source) return nullptr;
    // Only a surface in another format needs a converted copy to read from.
    SurfacePtr converted;
    SDL_Surface* src = source;
    if (source->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted = ToRgba32(source);
        src = converted.get();
    }
    SurfacePtr dst = Make(width, height);
    if (!src || !dst) return nullptr;
    if (SDL_MUSTLOCK(src)) SDL_LockSurface(src);
    const int sw = src->w, sh = src->h;
    const float fx = static_cast<float>(sw) / width, fy = static_cast<float>(sh) / height;
    const auto* sp = static_cast<const uint8_t*>(src->pixels);
    auto* dp = static_cast<uint8_t*>(dst->pixels);
    // The spans of each column and row are the same for every row and column: worked out once.
    std::vector<int> xAt, yAt;
    std::vector<float> xWeight, yWeight;
    const std::vector<Span> xs = Spans(width, sw, fx, xAt, xWeight);
    const std::vector<Span> ys = Spans(height, sh, fy, yAt, yWeight);
    // Each output pixel averages the source area it covers (at least one source pixel, so enlarging is
    // a smooth-ish nearest pick); colour is weighted by alpha so transparent black does not darken edges.
    for (int y = 0; y < height; ++y) {
        const Span& ySpan = ys[y];
        for (int x = 0; x < width; ++x) {
            const Span& xSpan = xs[x];
            double r = 0, g = 0, b = 0, a = 0, wsum = 0;
            for (int j = ySpan.first; j < ySpan.first + ySpan.count; ++j) {
                const float wy = yWeight[j];
                const uint8_t* line = sp + yAt[j] * src->pitch;
                for (int i = xSpan.first; i < xSpan.first + xSpan.count; ++i) {
                    const uint8_t* p = line + xAt[i] * 4;
                    double w = xWeight[i] * wy, pa = p[3] * w;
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
    if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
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

TintTable::TintTable(Color tint) : white(tint == Color::White()) {
    const int m[4] = {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
    for (int c = 0; c < 4; ++c)
        for (int v = 0; v < 256; ++v) product[c][v] = static_cast<uint8_t>((v * m[c] + 127) / 255);
}

void Tint(SDL_Surface* rgba, Color tint) {
    if (!rgba || tint == Color::White()) return;
    // One table of products per channel: large art (a tinted backdrop) is tinted at a look-up a byte.
    const TintTable table(tint);
    for (int y = 0; y < rgba->h; ++y) {
        auto* p = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x, p += 4) table.Apply(p);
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
