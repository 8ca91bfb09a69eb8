#pragma once
#include "engine/Component.h"
#include "engine/tween/Tween.h"

namespace kinloom {

// A level's entrance: the state of the camera and views before it, then the animation the play loop waits
// for before it lets the player touch anything.
class BaseGameplayEntrancer : public engine::Component {
public:
    virtual void ConfigureInitialView() = 0;
    virtual engine::tween::Sequence AnimateEntrance() = 0;
};

}  // namespace kinloom
