#pragma once
#include <memory>

#include "app/GameState.h"

namespace kinloom {

// Where every handler of the gameplay scene finds the requested level: none while no level is requested or
// running. Read and written directly by the launcher and the gameplay scene.
class GameDataHolder {
public:
    std::shared_ptr<GameState> State;
};

}  // namespace kinloom
