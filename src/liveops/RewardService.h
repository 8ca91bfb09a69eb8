#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Lifetime.h"
#include "liveops/Held.h"
#include "liveops/InventoryService.h"

namespace sdk::liveops {
class StoreItem;
}

namespace kinloom {

class NoAdsService;

struct RewardInfo {
    std::vector<std::shared_ptr<UnnyInventoryItem>> Items;
    std::shared_ptr<sdk::liveops::StoreItem> StoreItem;
    std::string CollectionPoint;
};

class IRewardAdapter {
public:
    virtual ~IRewardAdapter() = default;
    virtual engine::Lifetime& GetLifetime() = 0;
    virtual void GrantReward(const RewardInfo& rewardInfo) = 0;
};

// Turns a bought store item's reward into a RewardInfo for the game, extending temporary no-ads on the way.
class RewardService {
public:
    RewardService(InventoryService& inventory, NoAdsService& noAds) : inventory_(inventory), noAds_(noAds) {}

    void Initialize(IRewardAdapter& adapter) { _rewardAdapter = Held<IRewardAdapter>(&adapter, adapter.GetLifetime()); }
    bool IsInitialized() const { return static_cast<bool>(_rewardAdapter); }
    // False, with a log, when no adapter can take the reward (nothing is then sold).
    bool GrantReward(const std::shared_ptr<sdk::liveops::StoreItem>& storeItem, const std::string& collectionPoint = {});
    // A temporary no-ads item of the shop settings: its reward lines are already granted here, so the
    // reward adapters show them but do not hand them to the wallet again.
    static bool ExtendsNoAds(const std::string& itemId);

    Held<IRewardAdapter> _rewardAdapter;

private:
    InventoryService& inventory_;
    NoAdsService& noAds_;
};

}  // namespace kinloom
