#pragma once
#include <functional>

#include "engine/Lifetime.h"
#include "liveops/RewardService.h"

namespace kinloom {

class GameItem;
class GameInventoryManager;
class GameManager;

// The old generation's reward adapter: a reward is shown in the purchase success view and its items reach
// the wallet and the shop flags.
class GameRewardManager : public IRewardAdapter {
public:
    GameRewardManager(GameInventoryManager& inventory, GameManager& gameManager);
    engine::Lifetime& GetLifetime() override { return _lifetime; }

    // Shows the success view with the reward (then `onHide`) and grants every item.
    void GrantReward(const GameItem& reward, std::function<void()> onHide);
    // A reward of the live-ops shop: its items by inventory id.
    void GrantReward(const RewardInfo& rewardInfo) override;

private:
    GameInventoryManager& _inventory;
    GameManager& _gameManager;
    engine::Lifetime _lifetime;
};

}  // namespace kinloom
