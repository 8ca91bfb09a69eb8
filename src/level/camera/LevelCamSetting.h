#pragma once
#include "engine/Math.h"

namespace kinloom {

// Where the camera stands to frame a level or a sublevel. Callers move the camera's x and y there and keep its
// own z; OrthoSize is half the visible height in world units.
struct LevelCamSetting {
    engine::Vec3 Position{};
    float OrthoSize = 0;

    LevelCamSetting() = default;
    LevelCamSetting(engine::Vec3 position, float orthoSize) : Position(position), OrthoSize(orthoSize) {}
    bool operator==(const LevelCamSetting&) const = default;
};

}  // namespace kinloom
