/*
 * Forwards calls to the managers of the current GameManager, which is looked up anew on each call,
 * so no pointer is kept here and a missing root is tolerated.
 */
#include "game/RootServices.h"

#include <utility>

#include "analytics/AnalyticManager.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "game/RewardedGate.h"
#include "platform/RVAdManager.h"

namespace kinloom {

bool RootServices::IsRewardedReady() {
    GameManager* gm = GameManager::Current();
    return gm && gm->RVAdManager() && gm->RVAdManager()->IsReady();
}

// Without a root or rewarded manager, onClosed still runs at once, so a waiting caller is
// released.
void RootServices::ShowRewarded(const std::string& placement, std::function<void()> onReward, std::function<void()> onClosed) {
    RewardedGate::ShowOrClosed(GameManager::Current(), placement, std::move(onReward), std::move(onClosed));
}

void RootServices::ShowInfoPopup() { RewardedGate::ShowInfoPopup(GameManager::Current()); }

void RootServices::Buy(const std::string& productId, const std::string& location, std::function<void()> onSuccess) {
    // With no root the purchase is not started and onSuccess is dropped without being called.
    if (GameManager* gm = GameManager::Current()) gm->InitiateIAPBuy(productId, location, std::move(onSuccess));
}

void RootServices::Pay(const GameItem& reward) {
    if (GameManager* gm = GameManager::Current(); gm && gm->ShopManager()) gm->ShopManager()->ProcessReward(reward, true);
}

// Callers must expect nullptr when there is no root.
AnalyticFrontEnd* RootServices::Analytics() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->AnalyticManager() : nullptr;
}

}  // namespace kinloom
