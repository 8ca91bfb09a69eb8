#pragma once
#include "engine/Math.h"

namespace engine {

// An axis-aligned box: a centre and half-extents.
struct Bounds {
    Vec3 center{};
    Vec3 extents{};
    constexpr Bounds() = default;
    constexpr Bounds(Vec3 center_, Vec3 extents_) : center(center_), extents(extents_) {}
    // A flat box over a 2D rect (renderer and collider bounds).
    constexpr explicit Bounds(const Rect& r, float z = 0)
        : center(r.x + r.width / 2, r.y + r.height / 2, z), extents(r.width / 2, r.height / 2, 0) {}
    constexpr bool operator==(const Bounds&) const = default;

    constexpr Vec3 Min() const { return center - extents; }
    constexpr Vec3 Max() const { return center + extents; }
    constexpr Vec3 Size() const { return extents * 2; }
    static constexpr Bounds FromMinMax(Vec3 mn, Vec3 mx) {
        Vec3 ext = (mx - mn) * 0.5f;
        return {mn + ext, ext};
    }
};

}  // namespace engine
