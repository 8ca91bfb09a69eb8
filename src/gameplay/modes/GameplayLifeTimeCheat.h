#pragma once
#include "game/GameCheat.h"

namespace kinloom {

// The developer's shortcuts of the lives-and-time loop. Like the main loop's cheat, its object destroys itself
// as soon as the scene starts, so none of them ever runs.
class GameplayLifeTimeCheat : public GameCheat {};

}  // namespace kinloom
