#pragma once
#include "game/GameplayMode.h"

namespace kinloom {

// A level has been launched: the gameplay scene is to load.
struct LoadGameplaySignal {
    explicit LoadGameplaySignal(GameplayMode mode) : Mode(mode) {}

    GameplayMode Mode;
};

}  // namespace kinloom
