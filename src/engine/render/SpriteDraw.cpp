#include "engine/render/SpriteDraw.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

void Emit(RenderBackend& backend, const ArtTexture& t, Rect uv, Rect dst, const SpriteDraw& d) {
    if (dst.width <= 0 || dst.height <= 0) return;
    Quad q;
    q.texture = t.id;
    q.uv = uv;
    q.dst = dst;
    q.tint = t.tint;
    q.blend = t.opaque && t.tint.a >= 1 && d.angle == 0 ? BlendMode::None : BlendMode::Alpha;
    q.angle = d.angle;
    q.flipX = d.flipX;
    q.flipY = d.flipY;
    backend.Draw(q);
}

// Nine quads: corners keep their size, edges stretch one way, the middle both.
void DrawSliced(RenderBackend& backend, const ArtTexture& t, const SpriteDraw& d, const Rect& dst) {
    const Sprite& s = *d.sprite;
    const SpriteBorder& b = s.border;
    float u[4] = {0, b.left / s.size.x, 1 - b.right / s.size.x, 1};
    float v[4] = {0, b.top / s.size.y, 1 - b.bottom / s.size.y, 1};
    float l = b.left * d.scale, r = b.right * d.scale, top = b.top * d.scale, bot = b.bottom * d.scale;
    // Borders wider than the rectangle shrink in proportion.
    if (l + r > dst.width && l + r > 0) { float k = dst.width / (l + r); l *= k; r *= k; }
    if (top + bot > dst.height && top + bot > 0) { float k = dst.height / (top + bot); top *= k; bot *= k; }
    float x[4] = {dst.x, std::round(dst.x + l), std::round(dst.xMax() - r), dst.xMax()};
    float y[4] = {dst.y, std::round(dst.y + top), std::round(dst.yMax() - bot), dst.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            Emit(backend, t, Rect::MinMax({u[i], v[j]}, {u[i + 1], v[j + 1]}), Rect::MinMax({x[i], y[j]}, {x[i + 1], y[j + 1]}), d);
}

void DrawTiled(ArtCache& art, const SpriteDraw& d, const Rect& dst) {
    const Sprite& s = *d.sprite;
    PixelSize tile{std::max(1, static_cast<int>(std::lround(s.size.x * d.scale))),
                   std::max(1, static_cast<int>(std::lround(s.size.y * d.scale)))};
    ArtTexture t = art.Get(s, tile, d.scale, d.tint);
    if (!t) return;
    // Tiles start at the top-left corner; the last row and column are cut.
    for (float y = dst.y; y < dst.yMax(); y += tile.height) {
        float h = std::min<float>(tile.height, dst.yMax() - y);
        for (float x = dst.x; x < dst.xMax(); x += tile.width) {
            float w = std::min<float>(tile.width, dst.xMax() - x);
            Emit(art.Backend(), t, {0, 0, w / tile.width, h / tile.height}, {x, y, w, h}, d);
        }
    }
}

// A square-cornered gradient is the same all along its cross axis: only the part inside the target is made, so
// a backdrop wider than the screen costs the screen's pixels. False when none of it is inside.
bool CutGradientToTarget(RenderBackend& backend, const Sprite& s, Rect& dst) {
    const auto shape = ShapeSpec::Parse(s.key);
    if (!shape || shape->kind != ShapeSpec::Kind::Gradient || shape->radius > 0) return true;
    const PixelSize target = backend.Target() ? backend.TextureSize(backend.Target()) : backend.OutputSize();
    const float lo = shape->horizontal ? dst.y : dst.x, hi = shape->horizontal ? dst.yMax() : dst.xMax();
    const float from = std::max(lo, 0.f), to = std::min(hi, float(shape->horizontal ? target.height : target.width));
    if (to <= from) return false;
    if (shape->horizontal) dst = {dst.x, from, dst.width, to - from};
    else dst = {from, dst.y, to - from, dst.height};
    return true;
}

// One axis of a filled box drawn in pieces: its first `edge` pixels and its last come from the bake's own
// edges, and the middle, where every line is the same, repeats the bake's middle block. Pieces wholly outside
// [0, limit) of the target are left out. (start in the box, length, start in the bake)
struct Piece {
    int at, length, from;
};
std::vector<Piece> Pieces(int size, int edge, int block, int bake, float origin, int limit) {
    std::vector<Piece> out;
    auto add = [&](int at, int length, int from) {
        if (origin + at + length > 0 && origin + at < limit) out.push_back({at, length, from});
    };
    add(0, edge, 0);
    for (int at = edge; at < size - edge; at += block) add(at, std::min(block, size - edge - at), edge);
    add(size - edge, edge, bake - edge);
    return out;
}

// A filled box far larger than the target (a zoomed-in town's ground) bakes to the same pixel all through its
// middle and the same line all along each edge: it is drawn 1:1 from a small bake of the same box, its corners
// as they are and its middle repeated, instead of baking (and converting) every pixel of it. False when the
// sprite is no such box.
bool DrawLargeBoxInPieces(ArtCache& art, const SpriteDraw& d, const Rect& dst, PixelSize px) {
    if (d.angle != 0 || d.flipX || d.flipY) return false;
    RenderBackend& backend = art.Backend();
    const PixelSize target = backend.Target() ? backend.TextureSize(backend.Target()) : backend.OutputSize();
    if (int64_t{px.width} * px.height <= int64_t{4} * target.width * target.height) return false;
    const auto shape = ShapeSpec::Parse(d.sprite->key);
    if (!shape || (shape->kind != ShapeSpec::Kind::Rect && shape->kind != ShapeSpec::Kind::Rounded)) return false;
    // Past `edge` pixels from every side a pixel is clear of the corners' arcs (the radius as the bake takes it).
    const float radius = std::min(shape->radius * d.scale, std::min(px.width * 0.5f, px.height * 0.5f));
    const int edge = static_cast<int>(std::ceil(radius)) + 1, block = 256, bake = 2 * edge + block;
    if (px.width <= bake || px.height <= bake) return false;
    // Baked exactly from the first frame: a stand-in of another size would not have the bake's layout.
    const std::string key = fmt::format("pieces|{}|{}|{:.4f}|{:02x}{:02x}{:02x}{:02x}", d.sprite->key, bake, d.scale,
                                        surface::ToByte(d.tint.r), surface::ToByte(d.tint.g), surface::ToByte(d.tint.b),
                                        surface::ToByte(d.tint.a));
    ArtTexture t = art.GetOrMake(key, [&] { return art.RasterizeSurface(*d.sprite, {bake, bake}, d.scale, d.tint); });
    if (!t) return true;
    const auto columns = Pieces(px.width, edge, block, bake, dst.x, target.width);
    const auto rows = Pieces(px.height, edge, block, bake, dst.y, target.height);
    const float b = static_cast<float>(bake);
    for (const Piece& row : rows)
        for (const Piece& column : columns)
            Emit(backend, t, {column.from / b, row.from / b, column.length / b, row.length / b},
                 {dst.x + column.at, dst.y + row.at, float(column.length), float(row.length)}, d);
    return true;
}

}  // namespace

Rect SnapToPixels(const Rect& r) {
    float x0 = std::round(r.x), y0 = std::round(r.y);
    return {x0, y0, std::round(r.xMax()) - x0, std::round(r.yMax()) - y0};
}

void DrawSprite(ArtCache& art, const SpriteDraw& d) {
    if (!d.sprite || d.sprite->Empty() || d.tint.a <= 0) return;
    // Rotated quads keep their exact size (they are scaled through the rotation anyway); still ones snap.
    Rect dst = d.angle == 0 ? SnapToPixels(d.dst) : d.dst;
    if (dst.width < 1 || dst.height < 1) return;
    const Sprite& s = *d.sprite;
    const bool shape = s.texture == 0 && s.key.rfind("shape/", 0) == 0;
    if (d.mode == SpriteDrawMode::Tiled && s.size.x > 0 && s.size.y > 0) return DrawTiled(art, d, dst);
    if (shape && s.key == "shape/rect") {
        // A plain rectangle needs no texture.
        ArtTexture solid{0, {1, 1}, d.tint, true};
        return Emit(art.Backend(), solid, {0, 0, 1, 1}, dst, d);
    }
    if (shape && d.angle == 0 && s.key.rfind("shape/gradient", 0) == 0 &&
        !CutGradientToTarget(art.Backend(), s, dst))
        return;
    PixelSize px{static_cast<int>(std::lround(dst.width)), static_cast<int>(std::lround(dst.height))};
    const bool sliced = d.mode == SpriteDrawMode::Sliced && !shape && s.border != SpriteBorder{} && s.size.x > 0 &&
                        s.size.y > 0;
    if (sliced) {
        PixelSize native{std::max(1, static_cast<int>(std::lround(s.size.x * d.scale))),
                         std::max(1, static_cast<int>(std::lround(s.size.y * d.scale)))};
        ArtTexture t = art.Get(s, native, d.scale, d.tint);
        if (t) DrawSliced(art.Backend(), t, d, dst);
        return;
    }
    if (shape && DrawLargeBoxInPieces(art, d, dst, px)) return;
    ArtTexture t = art.Get(s, px, d.scale, d.tint);
    if (t) Emit(art.Backend(), t, {0, 0, 1, 1}, dst, d);
}

}  // namespace engine
