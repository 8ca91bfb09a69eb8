#pragma once
#include <functional>
#include <vector>

#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "liveops/RewardService.h"

namespace engine {
class MessageBus;
}

namespace kinloom {

class CurrencyService;
class GameInventoryService;
class SkinService;
class GameItem;
class LoadingTransition;

// The newer generation's reward adapter of the live-ops system: what a purchase, a free item or an
// advertisement grants reaches the wallet through the inventory adapter, and a real-money purchase first asks
// for the purchase-success window.
class GameRewardService : public IRewardAdapter {
public:
    // Without a wallet or a skin service a bag grants only what the inventory holds.
    GameRewardService(GameInventoryService& inventoryService, LoadingTransition* loadingTransition, engine::MessageBus& bus,
                      CurrencyService* currencyService = nullptr, SkinService* skinService = nullptr);
    GameRewardService(const GameRewardService&) = delete;
    GameRewardService& operator=(const GameRewardService&) = delete;
    engine::Lifetime& GetLifetime() override { return lifetime_; }

    void GrantReward(const RewardInfo& rewardInfo) override;
    // The granted entries the inventory knows, as items; a pass is for the month being bought.
    std::vector<SimpleGameItem> GetRewards(const RewardInfo& rewardInfo) const;
    void ShowPurchaseSuccess(std::vector<SimpleGameItem> rewards, std::function<void()> onHide = {});
    // A bag: the success window (then onHide), and every item it holds once: the kinds the live-ops inventory
    // holds (coins, a temporary no-ads, ...) through the inventory adapter, a lasting no-ads, the stories and
    // skin flags through the wallet, skins through the skin service.
    void GrantReward(const GameItem& rewardInfo, std::function<void()> onHide);

private:
    void HideLoading();

    GameInventoryService& inventoryService;
    engine::Ref<LoadingTransition> loadingTransition;
    engine::MessageBus* purchaseSuccess;
    CurrencyService* currencyService;
    SkinService* skinService;
    engine::Lifetime lifetime_;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
