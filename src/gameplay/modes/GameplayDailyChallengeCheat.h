#pragma once
#include "engine/Component.h"

namespace kinloom {

// The developer's shortcuts of the daily-challenge scene (solve a slot, win, lose). Its object destroys
// itself as soon as the scene starts, so none of them ever runs.
class GameplayDailyChallengeCheat : public engine::Component {
protected:
    void Start() override;
};

}  // namespace kinloom
