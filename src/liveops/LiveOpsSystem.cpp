#include "liveops/LiveOpsSystem.h"

#include "liveops/DebugService.h"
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
    services_.clear();
    auto liveOps = std::make_shared<LiveOpsService>();
    Add(liveOps);
    auto inventory = std::make_shared<InventoryService>(*liveOps);
    Add(inventory);
    auto noAds = std::make_shared<NoAdsService>(*liveOps);
    Add(noAds);
    auto reward = std::make_shared<RewardService>(*inventory, *noAds);
    Add(reward);
    auto offers = std::make_shared<OfferService>(*liveOps);
    Add(offers);
    auto purchases = std::make_shared<PurchaseService>(*liveOps, *inventory, *reward);
    Add(purchases);
    Add(std::make_shared<RemoteShopService>(*liveOps, *purchases));
    Add(std::make_shared<OfferPopupService>(*liveOps, *offers));
    Add(std::make_shared<DebugService>(*liveOps, *offers));
    isInitialized_ = true;
    OnInitialized.InvokeCatching();
}

}  // namespace kinloom
