#pragma once
#include "engine/Component.h"

namespace kinloom {

// The developer's cheats of the couple scene. It removes itself as soon as the scene starts, so it never acts.
class GameplayCoupleCheat : public engine::Component {
protected:
    void Start() override;
};

}  // namespace kinloom
