#include "engine/physics/BoxShape.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Edges count as inside; a little slack keeps points on a shared edge inside both boxes despite rounding.
constexpr float kEdge = 1.f + 1e-5f;

}  // namespace

std::optional<Vec2> BoxShape::ToBox(Vec2 p) const {
    float det = Cross(halfX, halfY);
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    Vec2 d = p - center;
    return Vec2{Cross(d, halfY) / det, Cross(halfX, d) / det};
}

bool BoxShape::Contains(Vec2 p) const {
    auto uv = ToBox(p);
    return uv && std::fabs(uv->x) <= kEdge && std::fabs(uv->y) <= kEdge;
}

std::optional<BoxShape::RayHit> BoxShape::Raycast(Vec2 origin, Vec2 direction, float maxDistance) const {
    float len = direction.Length();
    if (!std::isfinite(len) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return std::nullopt;
    if (len < 1e-12f) {
        if (!Contains(origin)) return std::nullopt;
        return RayHit{0, origin, {}};
    }
    Vec2 dir = direction / len;
    auto o = ToBox(origin);
    auto tip = ToBox(origin + dir);
    if (!o || !tip) return std::nullopt;
    Vec2 d = *tip - *o;  // the unit world direction in box coordinates (linear, so t stays in world units)

    // Slab test on the square [-1, 1]^2.
    float tEnter = 0, tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    const float oc[2] = {o->x, o->y};
    const float dc[2] = {d.x, d.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(dc[axis]) < 1e-12f) {
            if (std::fabs(oc[axis]) > kEdge) return std::nullopt;
            continue;
        }
        float t1 = (-kEdge - oc[axis]) / dc[axis];
        float t2 = (kEdge - oc[axis]) / dc[axis];
        float sign = -1;  // entering through the -1 side
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = axis;
            enterSign = sign;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return std::nullopt;
    }
    if (tEnter > maxDistance) return std::nullopt;

    Vec2 normal = -dir;
    if (enterAxis >= 0) {
        // The face normal in world space is perpendicular to the other half axis.
        Vec2 other = enterAxis == 0 ? halfY : halfX;
        Vec2 axisDir = enterAxis == 0 ? halfX : halfY;
        Vec2 n{-other.y, other.x};
        if (Vec2::Dot(n, axisDir) < 0) n = -n;
        normal = n.Normalized() * enterSign;
    }
    return RayHit{tEnter, origin + dir * tEnter, normal};
}

Rect BoxShape::Bounds() const {
    Vec2 ext{std::fabs(halfX.x) + std::fabs(halfY.x), std::fabs(halfX.y) + std::fabs(halfY.y)};
    return Rect::MinMax(center - ext, center + ext);
}

}  // namespace engine
