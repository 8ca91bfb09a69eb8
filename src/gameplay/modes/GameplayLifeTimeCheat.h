#pragma once
#include "engine/Component.h"

namespace kinloom {

// The developer's shortcuts of the lives-and-time loop. Its object destroys itself as soon as the scene starts,
// so none of them ever runs.
class GameplayLifeTimeCheat : public engine::Component {
protected:
    void Start() override;
};

}  // namespace kinloom
