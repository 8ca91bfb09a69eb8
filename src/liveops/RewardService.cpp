/*
 * Grants a store item's reward: it turns the reward lines into inventory items, extends the no-ads
 * time for lines that give it, and hands the whole to the game's adapter.
 */
#include "liveops/RewardService.h"

#include <optional>

#include "engine/Log.h"
#include "foundation/config/DataEditor.h"
#include "liveops/NoAdsService.h"
#include "sdk/liveops/ServiceModels.h"

namespace kinloom {

namespace {

// The temporary no-ads seconds one unit of the item gives, or none for any other item.
std::optional<double> NoAdsSecondsPerItem(const std::string& itemId) {
    // No shop settings means no item extends no-ads; otherwise the first entry with the id
    // decides.
    if (auto settings = DataEditor::Shop::ShopSettings)
        for (const auto& entry : settings->TemporaryNoAds)
            if (entry.Item.id == itemId) return static_cast<double>(entry.SecondsPerItem);
    return std::nullopt;
}

}  // namespace

bool RewardService::ExtendsNoAds(const std::string& itemId) { return NoAdsSecondsPerItem(itemId).has_value(); }

bool RewardService::GrantReward(const std::shared_ptr<sdk::liveops::StoreItem>& storeItem, const std::string& collectionPoint) {
    IRewardAdapter* adapter = _rewardAdapter.Get();
    // Nothing is applied before this test, so a false return means no part of the reward was
    // given.
    if (!adapter || !storeItem) {
        engine::Log::Error("[OFFER SYSTEM] No reward adapter: the reward of " + (storeItem ? storeItem->GetId() : std::string("?")) +
                           " cannot be granted");
        return false;
    }
    RewardInfo info{{}, storeItem, collectionPoint};
    for (const auto& line : storeItem->Reward.items) {
        auto known = inventory_.GetItem(line.itemId);
        if (!known) engine::Log::Error("[OFFER SYSTEM] Reward item without an inventory entry: " + line.itemId);
        // A line without an inventory entry is still granted, only with an empty icon.
        info.Items.push_back(std::make_shared<UnnyInventoryItem>(line.itemId, line.count, known ? known->Icon : std::string()));
    }
    // Units multiply: 3 of an item worth 600 seconds add 1800. Such lines also stay in the list
    // the adapter receives.
    for (const auto& line : storeItem->Reward.items)
        if (auto seconds = NoAdsSecondsPerItem(line.itemId))
            noAds_.IncreaseNoAdsDuration(engine::TimeSpan::FromSeconds(static_cast<double>(line.count) * *seconds));
    adapter->GrantReward(info);
    return true;
}

}  // namespace kinloom
