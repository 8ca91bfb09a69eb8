#include "app/GameRewardService.h"

#include "app/GameInventoryService.h"
#include "app/LoadingTransition.h"
#include "app/RuntimeData.h"
#include "app/signals/OpenPurchaseSuccessSignal.h"
#include "engine/MessageBus.h"
#include "game/GameItem.h"
#include "game/GameItemExtension.h"
#include "sdk/liveops/ServiceModels.h"

namespace kinloom {

GameRewardService::GameRewardService(GameInventoryService& inventoryService, LoadingTransition* loadingTransition,
                                     engine::MessageBus& bus)
    : inventoryService(inventoryService), loadingTransition(loadingTransition), purchaseSuccess(&bus) {}

void GameRewardService::HideLoading() {
    if (auto* transition = loadingTransition.Get()) transition->AnimateHide(LoadingType::TransparentLoading).Forget();
}

void GameRewardService::GrantReward(const RewardInfo& rewardInfo) {
    HideLoading();
    if (rewardInfo.StoreItem && rewardInfo.StoreItem->Price.IsInApp()) ShowPurchaseSuccess(GetRewards(rewardInfo));
    for (const auto& entry : rewardInfo.Items)
        if (entry && !RewardService::ExtendsNoAds(entry->UnnyId)) inventoryService.AddItem(entry->UnnyId, entry->Amount);
}

std::vector<SimpleGameItem> GameRewardService::GetRewards(const RewardInfo& rewardInfo) const {
    std::vector<SimpleGameItem> rewards;
    const auto& cache = inventoryService.GetCache();
    for (const auto& entry : rewardInfo.Items) {
        if (!entry) continue;
        auto cached = cache.find(entry->UnnyId);
        if (cached == cache.end()) continue;
        GameItemType type = cached->second.Type;
        std::optional<engine::DateTime> month = RuntimeData::BuyingPassMonth();
        if (type == GameItemType::DailyPass && month) rewards.emplace_back(type, entry->Amount, month->Month());
        else rewards.emplace_back(type, entry->Amount);
    }
    return rewards;
}

void GameRewardService::ShowPurchaseSuccess(std::vector<SimpleGameItem> rewards, std::function<void()> onHide) {
    purchaseSuccess->Publish(OpenPurchaseSuccessSignal(std::move(rewards), std::move(onHide)));
}

void GameRewardService::GrantReward(const GameItem& rewardInfo, std::function<void()> onHide) {
    HideLoading();
    std::vector<SimpleGameItem> items = GameItemExtension::ToSimpleGameItems(&rewardInfo);
    ShowPurchaseSuccess(items, std::move(onHide));
    for (const SimpleGameItem& item : items) inventoryService.AddItem(item);
}

}  // namespace kinloom
