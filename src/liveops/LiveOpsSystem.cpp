/*
 * Builds the live-ops services and registers each under its own type. Constructors take references
 * to services made earlier, so a new service must come after those it uses.
 */
#include "liveops/LiveOpsSystem.h"

#include "liveops/DebugService.h"
#include "liveops/EventService.h"
#include "liveops/InventoryService.h"
#include "liveops/LiveOpsService.h"
#include "liveops/NoAdsService.h"
#include "liveops/OfferPopupService.h"
#include "liveops/OfferService.h"
#include "liveops/PurchaseService.h"
#include "liveops/RemoteShop.h"
#include "liveops/RewardService.h"

namespace kinloom {

void LiveOpsSystem::Initialize() {
    if (isInitialized_) return;
    // If a constructor threw during an earlier call, isInitialized_ is still false and some
    // services are registered; without this, Add would throw on the first repeated type.
    services_.clear();
    typeNames_.clear();
    auto events = std::make_shared<EventService>();
    Add(events);
    auto liveOps = std::make_shared<LiveOpsService>(*events);
    Add(liveOps);
    auto inventory = std::make_shared<InventoryService>(*liveOps);
    Add(inventory);
    auto noAds = std::make_shared<NoAdsService>(*liveOps);
    Add(noAds);
    auto reward = std::make_shared<RewardService>(*inventory, *noAds);
    Add(reward);
    auto offers = std::make_shared<OfferService>(*liveOps, *events);
    Add(offers);
    auto purchases = std::make_shared<PurchaseService>(*liveOps, *inventory, *reward, *events);
    Add(purchases);
    Add(std::make_shared<RemoteShopService>(*liveOps, *purchases));
    Add(std::make_shared<OfferPopupService>(*liveOps, *offers));
    Add(std::make_shared<DebugService>(*liveOps, *offers));
    // Set before the event, so that its handlers can already reach services through
    // FindIfInitialized.
    isInitialized_ = true;
    OnInitialized.InvokeCatching();
}

}  // namespace kinloom
