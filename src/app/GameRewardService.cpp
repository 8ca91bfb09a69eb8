/*
 * Delivers rewards of two shapes: a RewardInfo keyed by catalogue ids, credited through the
 * inventory service, and a GameItem bag, split into simple items that go to the inventory, the
 * wallet or the skin service. Both paths hide the loading overlay first and publish the
 * purchase-success signal before crediting anything. A bag always asks for that window, a
 * RewardInfo only when its store item has an in-app price.
 */
#include "app/GameRewardService.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/CurrencyService.h"
#include "app/GameInventoryService.h"
#include "app/LoadingTransition.h"
#include "app/RuntimeData.h"
#include "app/SkinService.h"
#include "app/signals/OpenPurchaseSuccessSignal.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "game/GameItem.h"
#include "game/GameItemExtension.h"
#include "sdk/liveops/ServiceModels.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Reward";
}  // namespace

GameRewardService::GameRewardService(GameInventoryService& inventoryService, LoadingTransition* loadingTransition,
                                     engine::MessageBus& bus, CurrencyService* currencyService, SkinService* skinService)
    : inventoryService(inventoryService),
      loadingTransition(loadingTransition),
      purchaseSuccess(&bus),
      currencyService(currencyService),
      skinService(skinService) {}

void GameRewardService::HideLoading() {
    if (auto* transition = loadingTransition.Get()) transition->AnimateHide(LoadingType::TransparentLoading).Forget();
}

void GameRewardService::GrantReward(const RewardInfo& rewardInfo) {
    HideLoading();
    if (rewardInfo.StoreItem && rewardInfo.StoreItem->Price.IsInApp()) ShowPurchaseSuccess(GetRewards(rewardInfo));
    // Entries that extend no-ads are not credited here, though GetRewards still lists them for the
    // window when their id is cached.
    for (const auto& entry : rewardInfo.Items)
        if (entry && !RewardService::ExtendsNoAds(entry->UnnyId)) inventoryService.AddItem(entry->UnnyId, entry->Amount);
}

std::vector<SimpleGameItem> GameRewardService::GetRewards(const RewardInfo& rewardInfo) const {
    std::vector<SimpleGameItem> rewards;
    const auto& cache = inventoryService.GetCache();
    for (const auto& entry : rewardInfo.Items) {
        if (!entry) continue;
        auto cached = cache.find(entry->UnnyId);
        // An id outside the cache is left out of the window, matching AddItem, which would ignore
        // it too.
        if (cached == cache.end()) continue;
        GameItemType type = cached->second.Type;
        std::optional<engine::DateTime> month = RuntimeData::BuyingPassMonth();
        // With the month being bought set to March, a pass of amount 1 becomes (DailyPass, 1, 3);
        // without such a month it is listed like any other item.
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
    // The window gets its own copy, because the loop below still needs the items.
    ShowPurchaseSuccess(items, std::move(onHide));
    const auto& cache = inventoryService.GetCache();
    for (const SimpleGameItem& item : items) {
        if (item.Type == GameItemType::Skin) {
            // The item counts the skins; their ids are the bag's.
            if (skinService) skinService->OwnSkins(rewardInfo.SkinIds());
            else engine::Log::Error(kTag, "No skin service: the bag's skins are not granted");
            continue;
        }
        // The inventory's AddItem silently ignores a kind with no cached id, so the kind is looked
        // up first and otherwise goes straight to the wallet. Coins take that second way too while
        // the cache is still empty.
        const bool held = std::any_of(cache.begin(), cache.end(), [&](const auto& entry) { return entry.second.Type == item.Type; });
        if (held) inventoryService.AddItem(item);
        else if (currencyService) currencyService->AddCurrency(std::optional<SimpleGameItem>(item));
        else engine::Log::Error(kTag, "Nothing grants " + ToString(item.Type) + " from a bag");
    }
}

}  // namespace kinloom
