#include "engine/render/Placement.h"

namespace engine {

Placement Place(const Affine2D& m, const Rect& local) {
    Placement p;
    Vec3 c = m.Apply(Vec3{local.Center(), 0});
    Vec3 ax = m.ApplyVector({1, 0, 0}), ay = m.ApplyVector({0, 1, 0});
    float sx = std::sqrt(ax.x * ax.x + ax.y * ax.y), sy = std::sqrt(ay.x * ay.x + ay.y * ay.y);
    p.scale = {sx, sy};
    // Target pixels grow downwards, so an unmirrored map has a negative determinant.
    p.mirrored = (m.a * m.d - m.b * m.c) > 0;
    // A mirrored map is drawn flipped horizontally, turned by the angle of its reversed x axis.
    float angle = p.mirrored ? std::atan2(-ax.y, -ax.x) * math::Rad2Deg : std::atan2(ax.y, ax.x) * math::Rad2Deg;
    if (std::fabs(angle) < 0.01f || std::fabs(std::fabs(angle) - 360) < 0.01f) angle = 0;
    p.angle = angle;
    float w = local.width * sx, h = local.height * sy;
    p.dst = {c.x - w / 2, c.y - h / 2, w, h};
    return p;
}

Affine2D WorldToTargetMap(Vec2 centre, float unitsHigh, Vec2 size) {
    float ppu = unitsHigh > 0 ? size.y / unitsHigh : 1;
    Affine2D m;
    m.a = ppu;
    m.d = -ppu;
    m.tx = size.x / 2 - centre.x * ppu;
    m.ty = size.y / 2 + centre.y * ppu;
    return m;
}

}  // namespace engine
