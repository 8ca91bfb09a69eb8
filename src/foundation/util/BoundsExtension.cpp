/*
 * Folds a list of boxes into one enclosing box by tracking the lowest and highest corner on each
 * axis.
 */
#include "foundation/util/BoundsExtension.h"

#include <algorithm>
#include <limits>

#include "engine/Log.h"

namespace kinloom {

engine::Bounds BoundsExtension::GetBounds(std::span<const engine::Bounds> bounds) {
    if (bounds.empty()) {
        engine::Log::Warning("Collections", "GetBounds of no boxes gives the zero box");
        return {};
    }
    // The corners start inverted so the first box replaces both; starting from zero would pull the
    // origin into the result.
    constexpr float M = std::numeric_limits<float>::max();
    engine::Vec3 mn{M, M, M}, mx{-M, -M, -M};
    for (const auto& b : bounds) {
        engine::Vec3 lo = b.Min(), hi = b.Max();
        mn = {std::min(mn.x, lo.x), std::min(mn.y, lo.y), std::min(mn.z, lo.z)};
        mx = {std::max(mx.x, hi.x), std::max(mx.y, hi.y), std::max(mx.z, hi.z)};
    }
    return engine::Bounds::FromMinMax(mn, mx);
}

}  // namespace kinloom
