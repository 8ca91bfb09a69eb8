#include "engine/render/ProceduralArt.h"

#include <SDL2/SDL.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

std::optional<float> ParseFloat(std::string_view v) {
    float f = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
    if (ec != std::errc() || p != v.data() + v.size() || !std::isfinite(f)) return std::nullopt;
    return f;
}

// Signed distance from p (relative to the centre) to a box of half size b with corner radius r.
float RoundedBoxDistance(float px, float py, float bx, float by, float r) {
    float qx = std::fabs(px) - bx + r, qy = std::fabs(py) - by + r;
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// Where p (relative to the centre) lies along a rounded box of half size (ax, ay) and corner radius rr: the
// length of the path from the middle of the top edge, clockwise on screen (y grows downwards), to the nearest
// point. `perimeter` is the whole path.
float RoundedBoxArcLength(float px, float py, float ax, float ay, float rr, float& perimeter) {
    const float cx = std::max(0.f, ax - rr), cy = std::max(0.f, ay - rr), q = rr * math::Pi / 2;
    perimeter = 4 * cx + 4 * cy + 4 * q;
    const float ux = std::fabs(px), uy = std::fabs(py);
    if (ux <= cx && (uy > cy || ay - uy <= ax - ux)) return py < 0 ? (px >= 0 ? px : perimeter + px) : 2 * cx + 2 * q + 2 * cy - px;
    if (uy <= cy) return px > 0 ? cx + q + cy + py : 3 * cx + 3 * q + 3 * cy - py;
    if (px > 0 && py < 0) return cx + rr * (std::atan2(py + cy, px - cx) + math::Pi / 2);
    if (px > 0) return cx + q + 2 * cy + rr * std::atan2(py - cy, px - cx);
    if (py > 0) return 3 * cx + 2 * q + 2 * cy + rr * (std::atan2(py - cy, px + cx) - math::Pi / 2);
    return 3 * cx + 3 * q + 4 * cy + rr * (std::atan2(py + cy, px + cx) + math::Pi);
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        auto [p, ec] = std::from_chars(text.data() + i * 2, text.data() + i * 2 + 2, bytes[i], 16);
        if (ec != std::errc() || p != text.data() + i * 2 + 2) return std::nullopt;
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<ShapeSpec> ShapeSpec::Parse(std::string_view key) {
    constexpr std::string_view prefix = "shape/";
    if (key.substr(0, prefix.size()) != prefix) return std::nullopt;
    key.remove_prefix(prefix.size());
    std::string_view name = key.substr(0, key.find('?'));
    std::string_view query = name.size() < key.size() ? key.substr(name.size() + 1) : std::string_view{};
    ShapeSpec s;
    static const std::pair<std::string_view, Kind> kinds[] = {
        {"rect", Kind::Rect},       {"rounded", Kind::Rounded},   {"circle", Kind::Circle}, {"ring", Kind::Ring},
        {"outline", Kind::Outline}, {"dashed", Kind::Dashed},   {"gradient", Kind::Gradient}, {"shadow", Kind::Shadow},
        {"triangle", Kind::Triangle}};
    auto kind = std::find_if(std::begin(kinds), std::end(kinds), [&](auto& k) { return k.first == name; });
    if (kind == std::end(kinds)) return std::nullopt;
    s.kind = kind->second;
    if (s.kind == Kind::Shadow) s.from = Color::Black();
    while (!query.empty()) {
        std::string_view pair = query.substr(0, query.find('&'));
        query.remove_prefix(std::min(query.size(), pair.size() + 1));
        auto eq = pair.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        std::string_view k = pair.substr(0, eq), v = pair.substr(eq + 1);
        if (k == "from" || k == "to" || k == "color") {
            auto c = ParseHexColor(v);
            if (!c) return std::nullopt;
            (k == "to" ? s.to : s.from) = *c;
            if (k == "color") s.to = *c;
            continue;
        }
        if (k == "dir") {
            if (v != "h" && v != "v") return std::nullopt;
            s.horizontal = v == "h";
            continue;
        }
        auto f = ParseFloat(v);
        if (!f || *f < 0) return std::nullopt;
        if (k == "r") s.radius = *f;
        else if (k == "w") s.stroke = *f;
        else if (k == "blur") s.blur = *f;
        else if (k == "a") s.alpha = math::Clamp01(*f);
        else if (k == "dash" && *f > 0) s.dash = *f;
        else if (k == "gap") s.gap = *f;
        else return std::nullopt;
    }
    return s;
}

SurfacePtr ShapeSpec::Rasterize(int width, int height, float scale, Color tint) const {
    SurfacePtr out = surface::Make(width, height);
    if (!out) return nullptr;
    // Tinted as each pixel is made: repeated rows and pixels are copied already tinted, and the art is not
    // gone over a second time.
    const surface::TintTable tinted(tint);
    auto put = [&](uint8_t* q, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        q[0] = r;
        q[1] = g;
        q[2] = b;
        q[3] = a;
        if (!tinted.white) tinted.Apply(q);
    };
    const float hx = width * 0.5f, hy = height * 0.5f;
    const float halfMin = std::min(hx, hy);
    float r = std::min(radius * scale, halfMin);
    if (kind == Kind::Circle || kind == Kind::Ring) r = halfMin;
    const float w = std::max(0.5f, stroke * scale);
    const float b = std::max(0.5f, std::min(blur * scale, halfMin));
    // Dashes along the middle of the stroke, as many whole ones as fit, stretched to close the loop evenly.
    float perimeter = 0;
    const float midX = std::max(0.f, hx - w / 2), midY = std::max(0.f, hy - w / 2), midR = std::max(0.f, r - w / 2);
    RoundedBoxArcLength(0, -midY, midX, midY, midR, perimeter);
    const float pattern = (dash + gap) * scale;
    const float period = perimeter / std::max(1.f, std::round(perimeter / std::max(pattern, 1e-3f)));
    const float dashLength = period * dash / (dash + gap);
    if (kind == Kind::Gradient && r <= 0) {
        // Square corners cover every pixel fully, so each row (or the one row of a horizontal gradient)
        // repeats one colour pattern: full-screen backgrounds are filled a row at a time.
        auto pixel = [&](float t, uint8_t* q) {
            Color c = Color::Lerp(from, to, t);
            put(q, surface::ToByte(c.r), surface::ToByte(c.g), surface::ToByte(c.b), surface::ToByte(c.a));
        };
        auto* first = static_cast<uint8_t*>(out->pixels);
        for (int y = 0; y < height; ++y) {
            auto* row = first + y * out->pitch;
            if (horizontal && y > 0) {
                std::memcpy(row, first, static_cast<size_t>(width) * 4);
                continue;
            }
            if (horizontal) {
                for (int x = 0; x < width; ++x) pixel((x + 0.5f) / width, row + x * 4);
                continue;
            }
            pixel((y + 0.5f) / height, row);
            for (int x = 1; x < width; ++x) std::memcpy(row + x * 4, row, 4);
        }
        return out;
    }
    // Clear of the top and bottom edges and corners, a filled box's coverage (and a horizontal gradient's colour)
    // depends on x alone: those rows repeat the first of them.
    const bool rowsRepeat = kind == Kind::Rect || kind == Kind::Rounded || kind == Kind::Circle ||
                            (kind == Kind::Gradient && horizontal);
    const float band = std::min(hy - r, hy - 0.5f) - 1e-3f;
    const uint8_t* bandRow = nullptr;
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
        const float py = y + 0.5f - hy;
        if (rowsRepeat && std::fabs(py) <= band) {
            if (bandRow) {
                std::memcpy(row, bandRow, static_cast<size_t>(width) * 4);
                continue;
            }
            bandRow = row;
        }
        for (int x = 0; x < width; ++x) {
            const float px = x + 0.5f - hx;
            float coverage;
            Color c = from;
            if (kind == Kind::Triangle) {
                // Apex at the top middle, base along the bottom: distance to the nearer slanted edge.
                float ex = hx, ey = 2 * hy, len = std::sqrt(ex * ex + ey * ey);
                float edge = (std::fabs(px) * ey - (py + hy) * ex) / len;  // > 0 outside a side
                float base = py - hy;                                                 // > 0 below the base
                coverage = math::Clamp01(0.5f - std::max(edge, base));
            } else if (kind == Kind::Shadow) {
                // Full strength inside the inset box, fading to nothing over `blur` pixels outside it.
                float ir = std::max(0.f, r - b);
                float d = RoundedBoxDistance(px, py, hx - b, hy - b, ir);
                float t = math::Clamp01(d / b);
                float s = 1 - t * t * (3 - 2 * t);
                coverage = s * alpha;
            } else {
                float d = RoundedBoxDistance(px, py, hx, hy, r);
                coverage = math::Clamp01(0.5f - d);
                if (kind == Kind::Ring || kind == Kind::Outline || kind == Kind::Dashed)
                    coverage = std::min(coverage, math::Clamp01(0.5f + d + w));
                if (kind == Kind::Dashed && coverage > 0) {
                    float unused = 0;
                    float u = std::fmod(RoundedBoxArcLength(px, py, midX, midY, midR, unused) + dashLength / 2, period);
                    float outside = u < dashLength ? -std::min(u, dashLength - u) : std::min(u - dashLength, period - u);
                    coverage = std::min(coverage, math::Clamp01(0.5f - outside));
                }
                if (kind == Kind::Gradient) {
                    float t = horizontal ? (x + 0.5f) / width : (y + 0.5f) / height;
                    c = Color::Lerp(from, to, t);
                }
            }
            put(row + x * 4, surface::ToByte(c.r), surface::ToByte(c.g), surface::ToByte(c.b),
                surface::ToByte(coverage * c.a));
        }
    }
    return out;
}

}  // namespace engine
