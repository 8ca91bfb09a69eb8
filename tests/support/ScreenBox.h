#pragma once
#include "engine/Bounds.h"
#include "engine/Math.h"
#include "engine/render/Camera.h"

namespace testsupport {

// A world box on the screen, in screen pixels (y up), as the camera shows it; overlay canvases share that space.
inline engine::Rect OnScreen(const engine::Camera& camera, const engine::Bounds& box) {
    const engine::Vec3 lo = camera.WorldToScreenPoint(box.Min());
    const engine::Vec3 hi = camera.WorldToScreenPoint(box.Max());
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace testsupport
