#pragma once
#include <span>

#include "engine/Math.h"

namespace kinloom {

// Copies of vectors with one part replaced, absolute values and path lengths.
class VectorExtension {
public:
    static constexpr engine::Vec3 NewX(engine::Vec3 v, float x) { return {x, v.y, v.z}; }
    static constexpr engine::Vec2 NewX(engine::Vec2 v, float x) { return {x, v.y}; }
    static constexpr engine::Vec3 NewY(engine::Vec3 v, float y) { return {v.x, y, v.z}; }
    static constexpr engine::Vec2 NewY(engine::Vec2 v, float y) { return {v.x, y}; }
    static constexpr engine::Vec3 NewZ(engine::Vec3 v, float z) { return {v.x, v.y, z}; }
    // x and y from `other`, z kept.
    static constexpr engine::Vec3 NewXY(engine::Vec3 v, engine::Vec3 other) { return {other.x, other.y, v.z}; }
    static engine::Vec3 NewAbs(engine::Vec3 v);
    static engine::Vec2 NewAbs(engine::Vec2 v);
    // The length of the path through the points in order; 0 for fewer than two.
    static float TotalDistance(std::span<const engine::Vec3> vecs);
};

}  // namespace kinloom
