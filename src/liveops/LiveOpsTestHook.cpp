/*
 * Turns configuration ids into models and passes them to the registered services, which do the
 * actual work. LiveOpsSystem must be initialised first, because Get throws for a service that is
 * not registered.
 */
#include "liveops/LiveOpsTestHook.h"

#include "liveops/InventoryService.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/PurchaseService.h"
#include "liveops/RewardService.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

bool LiveOpsTestHook::Grant(const std::string& storeItemId) {
    auto item = sdk::liveops::ConfigService::Instance().Models().Get<sdk::liveops::StoreItem>(storeItemId);
    return LiveOpsSystem::Get<RewardService>().GrantReward(item);
}

void LiveOpsTestHook::BuySlot(const std::string& slotId, std::function<void(bool)> done) {
    auto slot = sdk::liveops::ConfigService::Instance().Models().Get<sdk::liveops::StoreSlot>(slotId);
    // An unknown slot is still passed on, with an empty store item id, so PurchaseService decides
    // the outcome.
    PurchaseRequest request{sdk::liveops::PurchaseTarget::ShopSlot, slotId, slot ? slot->StoreItemId : std::string()};
    LiveOpsSystem::Get<PurchaseService>().Purchase(request, std::move(done));
}

void LiveOpsTestHook::Remove(const std::string& itemId, int amount) {
    LiveOpsSystem::Get<InventoryService>().RemoveItem(itemId, amount);
}

}  // namespace kinloom
