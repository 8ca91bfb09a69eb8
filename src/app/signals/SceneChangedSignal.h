#pragma once
#include "app/SceneLoader.h"

namespace kinloom {

// The lobby or a level has been shown.
struct SceneChangedSignal {
    explicit SceneChangedSignal(SceneLoader::SceneType scene) : Scene(scene) {}

    SceneLoader::SceneType Scene;
};

}  // namespace kinloom
