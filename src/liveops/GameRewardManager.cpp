#include "liveops/GameRewardManager.h"

#include <algorithm>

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
    for (const auto& item : rewardInfo.Items) {
        if (!item) continue;
        const GameItemType type = GameInventoryManager::TypeOf(item->UnnyId);
        if (type != GameItemType::None && item->Amount > 0) items.emplace_back(type, item->Amount);  // the rest grants nothing
    }
    GameItem reward = GameItemExtension::ToGameItem(items);
    // The list form carries no flags; the success view still names lasting no-ads.
    const auto isNoAds = [](const SimpleGameItem& i) { return i.Type == GameItemType::NoAds; };
    if (std::any_of(items.begin(), items.end(), isNoAds)) reward.SetNoAds(true);
    const bool inApp = rewardInfo.StoreItem && rewardInfo.StoreItem->Price.IsInApp();
    // Only a store purchase showed the loading view; its success view must not sit behind it. Other grants
    // leave alone a loading view something else is showing.
    if (inApp) _gameManager.HideLoading();
    if (auto* view = _gameManager.PurchaseSuccessView(); view && inApp && !items.empty())
        view->ShowPurchaseSuccess(reward, {}).Forget();
    for (const auto& item : rewardInfo.Items)
        if (item && !RewardService::ExtendsNoAds(item->UnnyId)) _inventory.AddItem(item->UnnyId, item->Amount);
}

}  // namespace kinloom
