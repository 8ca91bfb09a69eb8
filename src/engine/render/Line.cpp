/*
 * Draws a polyline as one cached texture per segment. Render maps each pair of points to target
 * pixels, fits a tile around them at a whole-pixel origin and builds a key from the rounded shape;
 * RasterizeSegment runs when the cache has no such tile. Tiles are white with coverage in alpha
 * and the colour is applied as a tint, so recolouring a line reuses them. The distance covered is
 * carried from segment to segment to keep dashes continuous round corners.
 */
#include "engine/render/Line.h"

#include <SDL2/SDL.h>

#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// Together with the tile size, this is all that RasterizeSegment reads. Every field is part of the
// cache key in Render; one left out would let different segments share a tile.
struct Segment {
    Vec2 a, b;           // target pixels, relative to the texture's top-left
    float halfWidth;
    float dash, gap, phase;  // pixels; dash 0: solid
};

// Rounds to eighths of a pixel, so tiny movements reuse a tile: 2.3 becomes 2.25.
float Quantize(float v) { return std::round(v * 8) / 8; }

SurfacePtr RasterizeSegment(const Segment& s, int width, int height) {
    SurfacePtr out = surface::Make(width, height);
    if (!out) return nullptr;
    Vec2 d = s.b - s.a;
    float len = d.Length();
    // A segment of no length gets an arbitrary direction instead of a division by zero; when solid
    // it comes out as a round dot.
    Vec2 dir = len > 0 ? d / len : Vec2{1, 0};
    // Lines thinner than a pixel are drawn a pixel wide and fainter.
    float hw = std::max(0.5f, s.halfWidth), faint = std::min(1.f, s.halfWidth * 2);
    float period = s.dash + s.gap;
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < width; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            float t = Vec2::Dot(p - s.a, dir);
            float tc = std::clamp(t, 0.f, len);
            // Distance to the nearest point of the segment, negative inside the line. Clamping t
            // is what rounds the ends of solid lines.
            float dist = Vec2::Distance(p, s.a + dir * tc) - hw;
            float c = math::Clamp01(0.5f - dist);
            if (s.dash > 0) {
                if (t < 0 || t > len) c = 0;  // dashes have square ends and no caps
                float u = std::fmod(s.phase + tc, period);
                // With dash 6 and gap 4, u = 0.2 gives 0.7, u = 3 gives full cover and u = 6.5
                // falls in the gap.
                c *= u < s.dash ? math::Clamp01(std::min(u, s.dash - u) + 0.5f) : 0.f;
            }
            uint8_t* q = row + x * 4;
            q[0] = q[1] = q[2] = 255;
            q[3] = surface::ToByte(c * faint);
        }
    }
    return out;
}

}  // namespace

Vec3 Line::ToWorld(Vec3 p) const { return worldSpace_ ? p : GetTransform().TransformPoint(p); }

Rect Line::GetBounds() const {
    if (points_.empty()) return {GetTransform().GetPosition().x, GetTransform().GetPosition().y, 0, 0};
    Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
    for (Vec3 p : points_) {
        Vec3 w = ToWorld(p);
        mn = {std::min(mn.x, w.x), std::min(mn.y, w.y)};
        mx = {std::max(mx.x, w.x), std::max(mx.y, w.y)};
    }
    // Half the width on every side also takes in the round ends.
    float h = width_ / 2;
    return Rect::MinMax(mn - Vec2{h, h}, mx + Vec2{h, h});
}

void Line::Render(RenderContext& ctx) {
    if (points_.size() < 2 || color_.a <= 0 || width_ <= 0) return;
    // The x scale serves for both axes, which holds for a uniform, unrotated map such as
    // WorldToTargetMap makes.
    const float ppu = std::fabs(ctx.worldToTarget.a);
    float along = 0;
    ctx.backend.SetLabel("line");
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        Vec3 wa = ctx.worldToTarget.Apply(ToWorld(points_[i])), wb = ctx.worldToTarget.Apply(ToWorld(points_[i + 1]));
        Vec2 a = wa.xy(), b = wb.xy();
        float hw = width_ * ppu / 2, pad = std::max(0.5f, hw) + 1;
        // The whole-pixel origin leaves the fraction in the segment's own coordinates: with a.x =
        // 10.3 as the smaller end and pad 2, the tile starts at 8 and the point lies at 2.3.
        Vec2 origin{std::floor(std::min(a.x, b.x) - pad), std::floor(std::min(a.y, b.y) - pad)};
        int w = static_cast<int>(std::ceil(std::max(a.x, b.x) + pad - origin.x));
        int h = static_cast<int>(std::ceil(std::max(a.y, b.y) + pad - origin.y));
        Segment s{{Quantize(a.x - origin.x), Quantize(a.y - origin.y)}, {Quantize(b.x - origin.x), Quantize(b.y - origin.y)},
                  Quantize(hw), dashed_ ? dash_ * ppu : 0, gap_ * ppu, dashed_ ? Quantize(std::fmod(along, (dash_ + gap_) * ppu)) : 0};
        // Advanced before the size check, so a skipped segment still counts towards the dash phase
        // of the next.
        along += Vec2::Distance(a, b);
        if (w <= 0 || h <= 0 || w > 8192 || h > 8192) continue;
        std::string key = fmt::format("line|{},{},{},{}|{}|{},{},{}|{}x{}", s.a.x, s.a.y, s.b.x, s.b.y, s.halfWidth,
                                      s.dash, s.gap, s.phase, w, h);
        ArtTexture t = ctx.art.GetOrMake(key, [&] { return RasterizeSegment(s, w, h); });
        if (!t) continue;
        Quad q;
        q.texture = t.id;
        q.dst = {origin.x, origin.y, static_cast<float>(w), static_cast<float>(h)};
        q.tint = color_;
        ctx.backend.Draw(q);
    }
}

bool Line::CloneInto(SceneObject& copy, RefRemap& remap) const {
    // A new field of Line has to join this list to be carried over to clones.
    auto& l = CloneFields(*this, copy, remap, &Line::points_, &Line::worldSpace_, &Line::width_, &Line::color_,
            &Line::dashed_, &Line::dash_, &Line::gap_);
    CopyRendererValues(l);
    return true;
}

}  // namespace engine
