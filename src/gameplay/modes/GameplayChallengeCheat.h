#pragma once
#include "engine/Component.h"

namespace kinloom {

// The developer's shortcuts of the challenge scene (solve a slot, win, lose, change the time, add solve
// currency). Its object destroys itself as soon as the scene starts, so none of them ever runs.
class GameplayChallengeCheat : public engine::Component {
protected:
    void Start() override;
};

}  // namespace kinloom
