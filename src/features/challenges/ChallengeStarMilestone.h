#pragma once
#include <string>

#include "game/GameItem.h"

namespace kinloom {

// One star milestone: the stars it needs beyond the one before it and the coins it pays.
struct ChallengeStarMilestone {
    std::string _id;
    int _starReq = 0;
    int _hardCurrencyReward = 0;

    const std::string& Id() const { return _id; }
    int StarReq() const { return _starReq; }
    int HardCurrencyReward() const { return _hardCurrencyReward; }
    GameItem ItemReward() const {
        GameItem item;
        item.SetHardCurrency(_hardCurrencyReward);
        return item;
    }
};

// What the milestones being claimed pay together.
struct ChallengeStarReward {
    int HardCurrencyReward = 0;
    int SolveCurrencyReward = 0;

    bool IsEmpty() const { return HardCurrencyReward <= 0 && SolveCurrencyReward <= 0; }
    GameItem GetItemReward() const {
        GameItem item;
        item.SetHardCurrency(HardCurrencyReward);
        item.SetSolveCurrency(SolveCurrencyReward);
        return item;
    }
};

}  // namespace kinloom
