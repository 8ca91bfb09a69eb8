/*
 * Takes absolute values component by component and sums the straight distances along a path.
 */
#include "foundation/util/VectorExtension.h"

#include <cmath>

namespace kinloom {

engine::Vec3 VectorExtension::NewAbs(engine::Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

engine::Vec2 VectorExtension::NewAbs(engine::Vec2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }

float VectorExtension::TotalDistance(std::span<const engine::Vec3> vecs) {
    float total = 0;
    // Starting at 1 pairs each point with its predecessor and skips short spans.
    for (size_t i = 1; i < vecs.size(); ++i) total += engine::Vec3::Distance(vecs[i - 1], vecs[i]);
    return total;
}

}  // namespace kinloom
