#pragma once
#include <vector>

#include "features/stories_skins_shop/SimpleGameItem.h"

namespace kinloom {

class GameDataHolder;

// What the won level pays, by mode: its reward list and its event currency. Read by the progress after a win
// and by the double reward.
class GameplayRewardHandler {
public:
    explicit GameplayRewardHandler(GameDataHolder& holder) : holder(&holder) {}

    std::vector<SimpleGameItem> GetRewards() const;
    int GetEventCurrency() const;
    // A story's coins for the stars not won before.
    int GetWinCoinsReward() const;
    // The story had fewer stars before this game than the lives left.
    bool IsEligible() const;

private:
    GameDataHolder* holder;
};

}  // namespace kinloom
