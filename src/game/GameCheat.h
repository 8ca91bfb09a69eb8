#pragma once
#include "engine/Component.h"

namespace kinloom {

// The developer's keyboard cheats of the main loop (hammers, coins, the race start). It removes its own object
// as soon as it starts, so none of its keys ever acts; its keys are therefore not built.
class GameCheat : public engine::Component {
protected:
    void Start() override;
};

}  // namespace kinloom
