#pragma once
#include <utility>
#include "game/GameItem.h"

namespace kinloom {

// A reward bag is applied: its currencies go to the wallet.
struct ProcessRewardSignal {
    explicit ProcessRewardSignal(GameItem reward) : Reward(std::move(reward)) {}

    GameItem Reward;
};

}  // namespace kinloom
