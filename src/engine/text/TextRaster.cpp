/*
 * Turns a finished layout into pixels. RasteriseText sizes and clears a surface from the layout's
 * bounds, then walks the lines and runs, has SDL_ttf render each run and passes the glyphs to
 * DrawGlyphs. Glyphs at their final size are written directly, while scaled or coloured ones go
 * through Resample first, and Blend mixes each pixel into the target. Underlines take the same
 * Blend after their run's glyphs. Positions are rounded to pixels and then shifted by the bounds'
 * corner, so text that starts left of or above the box has non-negative coordinates on the
 * surface.
 */
#include "engine/text/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <vector>

// Rasterising a laid-out text: each run drawn by SDL2_ttf in white and composited in its colour.

namespace engine {
namespace {

// Also bounds the origin, in both directions, through toPixels.
constexpr float kMaxSurface = 8192;  // surface sides, pixels

// Straight-alpha "over" of one pixel; most text pixels land on transparent ones and are a plain store.
inline void Blend(uint8_t* d, uint8_t r, uint8_t g, uint8_t b, int a) {
    if (a <= 0) return;
    // An empty destination has no colour worth mixing and an opaque source hides what is below, so
    // both just store. This also keeps oa above zero for the division in mix.
    if (d[3] == 0 || a >= 255) {
        d[0] = r, d[1] = g, d[2] = b, d[3] = static_cast<uint8_t>(std::min(a, 255));
        return;
    }
    // Colours are weighted by their own alpha and divided by the combined alpha, because the
    // surface holds straight alpha. White with a = 128 over opaque black: sa is about 0.502, oa is
    // 1, and each channel becomes 128.
    float sa = a / 255.f, da = d[3] / 255.f;
    float oa = sa + da * (1 - sa);
    auto mix = [&](uint8_t s, uint8_t dc) {
        return static_cast<uint8_t>(std::lround(std::clamp((s * sa + dc * da * (1 - sa)) / oa, 0.f, 255.f)));
    };
    d[0] = mix(r, d[0]);
    d[1] = mix(g, d[1]);
    d[2] = mix(b, d[2]);
    d[3] = static_cast<uint8_t>(std::lround(oa * 255));
}

// Clamps before scaling, so tinted values above 1 saturate instead of wrapping; 0.5 gives 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

// Area-averages an ARGB8888 surface to w x h (premultiplied while averaging), as straight RGBA bytes.
std::vector<uint8_t> Resample(const SDL_Surface* src, int w, int h) {
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4, 0);
    const auto* px = static_cast<const uint8_t*>(src->pixels);
    // Source pixels per output pixel. Shrinking 136 columns to 32 gives 4.25, so output column 0
    // averages source columns 0 to 3 and column 3 averages 12 to 16. The max with start + 1 keeps
    // at least one source pixel per cell when enlarging.
    float sx = static_cast<float>(src->w) / w, sy = static_cast<float>(src->h) / h;
    for (int y = 0; y < h; ++y) {
        int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
        for (int x = 0; x < w; ++x) {
            int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
            float acc[4] = {0, 0, 0, 0};
            int count = 0;
            for (int yy = y0; yy < std::min(y1, src->h); ++yy)
                for (int xx = x0; xx < std::min(x1, src->w); ++xx) {
                    uint32_t p = *reinterpret_cast<const uint32_t*>(px + yy * src->pitch + xx * 4);
                    float a = (p >> 24) / 255.f;
                    acc[0] += ((p >> 16) & 0xFF) * a;
                    acc[1] += ((p >> 8) & 0xFF) * a;
                    acc[2] += (p & 0xFF) * a;
                    acc[3] += a;
                    ++count;
                }
            // Cells without any coverage stay transparent black, and the divisions by the alpha
            // sum below are avoided.
            if (count == 0 || acc[3] <= 0) continue;
            uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
            // Colour is divided by the summed alpha but alpha by the pixel count, so transparent
            // neighbours thin an edge without darkening it: one opaque red pixel among three empty
            // ones gives red 255 with alpha 64.
            o[0] = Byte(acc[0] / acc[3] / 255.f);
            o[1] = Byte(acc[1] / acc[3] / 255.f);
            o[2] = Byte(acc[2] / acc[3] / 255.f);
            o[3] = Byte(acc[3] / count);
        }
    }
    return out;
}

// Composites one run's rendered glyphs (ARGB8888) with its top-left at (left, top).
void DrawGlyphs(SDL_Surface* target, SDL_Surface* argb, int left, int top, float factor, bool colourFace, Color c,
                Color tint) {
    auto* pixels = static_cast<uint8_t*>(target->pixels);
    int alpha = Byte(c.a);
    uint8_t r = Byte(c.r), g = Byte(c.g), b = Byte(c.b);
    // Glyphs are rendered in white, so only their alpha matters here and the run's colour replaces
    // the rest. Coloured faces take the path below even at factor 1, since their own RGB must be
    // kept.
    if (factor == 1 && !colourFace) {
        // Starts at the first row inside the target: with top = -3, rows 0 to 2 are skipped.
        // Columns are clipped the same way, as Blend itself checks no bounds.
        for (int y = std::max(0, -top); y < argb->h && top + y < target->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
            uint8_t* out = pixels + (top + y) * target->pitch;
            for (int x = std::max(0, -left); x < argb->w && left + x < target->w; ++x) {
                int a = static_cast<int>(row[x] >> 24);
                if (a) Blend(out + (left + x) * 4, r, g, b, a * alpha / 255);
            }
        }
        return;
    }
    int w = std::max(1, static_cast<int>(std::lround(argb->w * factor)));
    int h = std::max(1, static_cast<int>(std::lround(argb->h * factor)));
    std::vector<uint8_t> img = Resample(argb, w, h);
    for (int y = std::max(0, -top); y < h && top + y < target->h; ++y) {
        uint8_t* out = pixels + (top + y) * target->pitch;
        for (int x = std::max(0, -left); x < w && left + x < target->w; ++x) {
            const uint8_t* s = &img[(static_cast<size_t>(y) * w + x) * 4];
            if (!s[3]) continue;
            // A coloured face keeps its own colours, multiplied by the tint alone; of the run's
            // colour only the alpha applies, and that already includes the tint's.
            if (colourFace)
                Blend(out + (left + x) * 4, Byte(s[0] / 255.f * tint.r), Byte(s[1] / 255.f * tint.g),
                      Byte(s[2] / 255.f * tint.b), s[3] * alpha / 255);
            else
                Blend(out + (left + x) * 4, r, g, b, s[3] * alpha / 255);
        }
    }
}

}  // namespace

SDL_Surface* RasteriseText(const TextLayout& layout, Color tint) {
    float scale = layout.pixelScale;
    // Clamping comes before the cast because converting an out-of-range float to int is undefined;
    // NaN and infinities become 0.
    auto toPixels = [](float v) { return std::isfinite(v) ? static_cast<int>(std::clamp(v, -kMaxSurface, kMaxSurface)) : 0; };
    // The 0.01 absorbs float error, so an edge at 2.995 counts as 3 and a width of 100.004 does
    // not add a column.
    int originX = toPixels(std::floor(layout.bounds.x * scale + 0.01f));
    int originY = toPixels(std::floor(layout.bounds.y * scale + 0.01f));
    // A surface larger than that is a mistake somewhere; it is cut rather than allocated.
    int w = std::clamp(toPixels(std::ceil(layout.bounds.width * scale - 0.01f)), 1, static_cast<int>(kMaxSurface));
    int h = std::clamp(toPixels(std::ceil(layout.bounds.height * scale - 0.01f)), 1, static_cast<int>(kMaxSurface));
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) return nullptr;
    SDL_SetSurfaceBlendMode(target, SDL_BLENDMODE_BLEND);
    // Zero is fully transparent, which sends the first write to a pixel through Blend's plain
    // store.
    SDL_FillRect(target, nullptr, 0);
    auto* pixels = static_cast<uint8_t*>(target->pixels);
    auto at = [&](int x, int y) { return pixels + y * target->pitch + x * 4; };

    for (const TextLine& line : layout.lines) {
        // Rounded once per line, so runs of different sizes or faces share the same pixel
        // baseline.
        int baseline = static_cast<int>(std::lround((line.y + line.baseline) * scale)) - originY;
        for (const TextRun& run : line.runs) {
            int x0 = static_cast<int>(std::lround(run.x * scale)) - originX;
            Color c = run.color * tint;
            int px = std::max(1, static_cast<int>(std::lround(run.size * scale)));
            // Without a font the glyphs are skipped, but the underline below is still drawn from
            // the run's own position and width.
            TTF_Font* font = run.face && layout.fonts ? layout.fonts->Open(*run.face, px, run.bold, run.italic) : nullptr;
            if (font && !run.text.empty()) {
                const FaceSource& source = FontSet::Source(*run.face);
                SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
                SDL_Surface* argb = glyphs && glyphs->format->format != SDL_PIXELFORMAT_ARGB8888
                                        ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0)
                                        : nullptr;
                if (SDL_Surface* src = argb ? argb : glyphs) {
                    // A face with a fixedStrike is scaled from that size to the wanted one: 32 px
                    // from a strike of 128 gives 0.25. Other faces are rendered at px directly and
                    // keep factor 1.
                    float factor = source.fixedStrike > 0 ? static_cast<float>(px) / source.fixedStrike : 1.f;
                    // The rendered surface has its baseline one ascent below its top, so the
                    // ascent is scaled by the same factor as the glyphs.
                    int top = baseline - static_cast<int>(std::lround(TTF_FontAscent(font) * factor));
                    DrawGlyphs(target, src, x0, top, factor, source.colour, c, tint);
                }
                if (argb) SDL_FreeSurface(argb);
                if (glyphs) SDL_FreeSurface(glyphs);
            }
            if (run.underline) {
                // Thickness and offset follow the em size with a minimum of one pixel: at 32 px
                // the line is 2 thick and starts 3 below the baseline.
                int thickness = std::max(1, static_cast<int>(std::lround(px / 16.f)));
                int uy = baseline + std::max(1, static_cast<int>(std::lround(px * 0.09f)));
                // Rounds the scaled right edge rather than the width, so a run starting exactly
                // where this one ends continues the underline without a gap or overlap.
                int x1 = static_cast<int>(std::lround((run.x + run.width) * scale)) - originX;
                for (int y = uy; y < uy + thickness; ++y)
                    for (int x = x0; x < x1; ++x)
                        if (x >= 0 && x < w && y >= 0 && y < h) Blend(at(x, y), Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
            }
        }
    }
    return target;
}

}  // namespace engine
