#pragma once
#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

// Where a local rectangle lands on the target: the unrotated pixel rect about its centre, the turn (degrees,
// clockwise on screen), the pixels per local unit along each axis, and whether the map mirrors it (drawn
// flipped horizontally after the turn).
struct Placement {
    Rect dst;
    float angle = 0;
    Vec2 scale{1, 1};
    bool mirrored = false;
    // One number for shape corners and borders: the geometric mean of the two scales.
    float UniformScale() const { return std::sqrt(std::fabs(scale.x * scale.y)); }
};

// The overlap of two rectangles (empty, at the nearest point, when they do not meet).
inline Rect Intersect(const Rect& a, const Rect& b) {
    Vec2 mn{std::max(a.x, b.x), std::max(a.y, b.y)};
    Vec2 mx{std::min(a.xMax(), b.xMax()), std::min(a.yMax(), b.yMax())};
    return Rect::MinMax(mn, {std::max(mn.x, mx.x), std::max(mn.y, mx.y)});
}

// Maps `local` (a rectangle in the space `localToTarget` starts from) to target pixels (y down).
Placement Place(const Affine2D& localToTarget, const Rect& local);
// The map from world space to target pixels of a view `unitsHigh` tall centred at `centre` on a target of `size`.
Affine2D WorldToTargetMap(Vec2 centre, float unitsHigh, Vec2 size);

}  // namespace engine
