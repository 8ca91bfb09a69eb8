#include "engine/ui/ImageGeometry.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::ui {

Rect FitAspect(const Rect& dst, float spriteWidth, float spriteHeight) {
    if (spriteWidth <= 0 || spriteHeight <= 0 || dst.width <= 0 || dst.height <= 0) return dst;
    float scale = std::min(dst.width / spriteWidth, dst.height / spriteHeight);
    float w = spriteWidth * scale, h = spriteHeight * scale;
    return {dst.x + (dst.width - w) / 2, dst.y + (dst.height - h) / 2, w, h};
}

std::vector<ImagePiece> SlicedPieces(const Rect& dst, float spriteWidth, float spriteHeight, const Border& border,
                                     float borderScale) {
    if (spriteWidth <= 0 || spriteHeight <= 0) return {{dst, {0, 0, 1, 1}}};
    // Target-pixel borders; y is down, so the top border comes first.
    float l = border.left * borderScale, r = border.right * borderScale;
    float t = border.top * borderScale, b = border.bottom * borderScale;
    if (l + r > dst.width && l + r > 0) {
        float k = dst.width / (l + r);
        l *= k;
        r *= k;
    }
    if (t + b > dst.height && t + b > 0) {
        float k = dst.height / (t + b);
        t *= k;
        b *= k;
    }
    const float xs[4] = {dst.x, dst.x + l, dst.xMax() - r, dst.xMax()};
    const float ys[4] = {dst.y, dst.y + t, dst.yMax() - b, dst.yMax()};
    const float us[4] = {0, border.left / spriteWidth, 1 - border.right / spriteWidth, 1};
    const float vs[4] = {0, border.top / spriteHeight, 1 - border.bottom / spriteHeight, 1};
    std::vector<ImagePiece> out;
    out.reserve(9);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Rect d{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            if (d.width <= 0 || d.height <= 0) continue;
            out.push_back({d, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}});
        }
    return out;
}

ImagePiece LinearFill(const Rect& dst, float amount, FillOrigin origin) {
    amount = math::Clamp01(amount);
    switch (origin) {
    case FillOrigin::Left:
        return {{dst.x, dst.y, dst.width * amount, dst.height}, {0, 0, amount, 1}};
    case FillOrigin::Right:
        return {{dst.xMax() - dst.width * amount, dst.y, dst.width * amount, dst.height}, {1 - amount, 0, amount, 1}};
    case FillOrigin::Bottom:
        return {{dst.x, dst.yMax() - dst.height * amount, dst.width, dst.height * amount}, {0, 1 - amount, 1, amount}};
    case FillOrigin::Top:
        return {{dst.x, dst.y, dst.width, dst.height * amount}, {0, 0, 1, amount}};
    }
    return {dst, {0, 0, 1, 1}};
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
            if (a < 0) a += 2 * math::Pi;
            if (a > limit) row[x] &= ~f->Amask;
        }
    }
    SDL_UnlockSurface(rgba);
}

}  // namespace engine::ui
