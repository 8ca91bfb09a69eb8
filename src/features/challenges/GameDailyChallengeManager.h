#pragma once

#include "engine/Lifetime.h"
#include "engine/DateTime.h"

namespace kinloom {

class GameItem;

// What the wallet and the shop manager need of the daily-challenge manager: the monthly pass.
class GameDailyChallengeManager {
public:
    // The managers that call this one hold it through a WeakHandle.
    engine::Lifetime& GetLifetime() { return lifetime_; }
    bool IsIAPPassBought(const engine::DateTime& date) const;
    // Marks the pass of the date's month as owned or not and saves the record.
    void SetHasPass(const engine::DateTime& date, bool value);
    // The pass of the reward's month when its month code is 1 or more; nothing otherwise.
    void ProcessReward(const GameItem& reward);
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
