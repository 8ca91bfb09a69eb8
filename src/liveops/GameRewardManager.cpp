#include "liveops/GameRewardManager.h"

#include "features/stories_skins_shop/PurchaseSuccessView.h"
#include "game/GameItem.h"
#include "game/GameItemExtension.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "liveops/GameInventoryManager.h"
#include "sdk/liveops/ServiceModels.h"

namespace kinloom {

GameRewardManager::GameRewardManager(GameInventoryManager& inventory, GameManager& gameManager)
    : _inventory(inventory), _gameManager(gameManager) {}

void GameRewardManager::GrantReward(const GameItem& reward, std::function<void()> onHide) {
    if (auto* view = _gameManager.PurchaseSuccessView()) view->ShowPurchaseSuccess(reward, std::move(onHide)).Forget();
    else if (onHide) onHide();
    if (auto* shop = _gameManager.ShopManager()) shop->ProcessReward(reward, true);
}

void GameRewardManager::GrantReward(const RewardInfo& rewardInfo) {
    std::vector<SimpleGameItem> items;
    for (const auto& item : rewardInfo.Items)
        if (item) items.emplace_back(GameInventoryManager::TypeOf(item->UnnyId), item->Amount);
    const GameItem reward = GameItemExtension::ToGameItem(items);
    const bool inApp = rewardInfo.StoreItem && rewardInfo.StoreItem->Price.IsInApp();
    if (auto* view = _gameManager.PurchaseSuccessView(); view && inApp) view->ShowPurchaseSuccess(reward, {}).Forget();
    for (const auto& item : rewardInfo.Items)
        if (item && !RewardService::ExtendsNoAds(item->UnnyId)) _inventory.AddItem(item->UnnyId, item->Amount);
}

}  // namespace kinloom
