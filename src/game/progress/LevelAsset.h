#pragma once
#include <cstdint>
#include <string>

#include "engine/Prefab.h"

namespace kinloom {

// What a progression entry gets when its level loads: the seam to the level manager. The manager registers one
// engine asset of this type per level key (engine::Assets::Add<LevelAsset>); an entry loads it by its key, and
// a loader that gives nothing or throws is a failed load, which the progression reports to its caller.
struct LevelAsset {
    // Builds the level under the board.
    engine::Prefab prefab;
    // False for a level that is not a family-tree level (a couple level): it has no time limit of its own.
    bool isLevel = true;
    // The level's own time limit in seconds.
    int32_t levelDuration = 0;
    std::string sceneName = "GameplayScene";
};

}  // namespace kinloom
