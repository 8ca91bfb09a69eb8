#pragma once
#include <optional>

#include "engine/Math.h"

namespace engine {

// A box in world space: centre + u * halfX + v * halfY for u, v in [-1, 1]. The two half axes carry the
// object's rotation and (possibly non-uniform) scale, so a box under any 2D transform is exact.
struct BoxShape {
    Vec2 center;
    Vec2 halfX{0.5f, 0};
    Vec2 halfY{0, 0.5f};

    struct RayHit {
        float distance;  // along the ray, in world units
        Vec2 point;
        Vec2 normal;     // unit, pointing out of the box; for a ray starting inside, against the ray
    };

    // An axis-aligned box of the given centre and size.
    static BoxShape Aligned(Vec2 center, Vec2 size) { return {center, {size.x / 2, 0}, {0, size.y / 2}}; }

    // The point in box coordinates (u, v), or none when the box is flat.
    std::optional<Vec2> ToBox(Vec2 p) const;
    bool Contains(Vec2 p) const;
    // The first point of the ray inside the box within maxDistance; `direction` need not be unit length,
    // distances are world units. A ray starting inside hits at distance 0. A zero direction is a point test.
    std::optional<RayHit> Raycast(Vec2 origin, Vec2 direction, float maxDistance) const;
    // The world-space bounding rectangle.
    Rect Bounds() const;
};

}  // namespace engine
