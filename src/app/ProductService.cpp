/*
 * Applies purchases and rewards to the game. Initialize loads the flags and then connects to
 * restored purchases, new purchases and the store becoming ready. ProcessReward passes one reward
 * on to the flags, stories, bus listeners, skins and daily challenge in turn, and saves once at
 * the end if asked. Services that may be absent are tested for null before use.
 */
#include "app/ProductService.h"

#include "app/DailyChallengeService.h"
#include "app/LocalReposService.h"
#include "app/SkinService.h"
#include "app/StoryService.h"
#include "app/signals/OnRestorePurchaseSignal.h"
#include "app/signals/ProcessRewardSignal.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/Prefs.h"
#include "platform/BannerChecker.h"
#include "platform/IapService.h"
#include "platform/SafeAreaService.h"

namespace kinloom {

// The bus and the other services are held without ownership, so they must outlive this object.
ProductService::ProductService(LocalReposService* localReposService, IapService* unityIapService, SkinService* skinService,
                               StoryService* storyService, engine::MessageBus& bus,
                               DailyChallengeService* dailyChallengeService)
    : localReposService(localReposService),
      unityIapService(unityIapService),
      skinService(skinService),
      storyService(storyService),
      processReward(&bus),
      dailyChallengeService(dailyChallengeService) {}

void ProductService::Initialize() {
    // The flags are loaded before the handlers are added and before owned purchases are applied,
    // so the stored values cannot overwrite what those set.
    LoadFlags(false);
    subscriptions_.Add(processReward->Subscribe<OnRestorePurchaseSignal>(
        lifetime_, [this](const OnRestorePurchaseSignal& signal) { OnRestorePurchase(signal); }));
    // The handlers capture `this` and are tied to lifetime_, which ends ahead of the other
    // members, so none is called on a partly destroyed object.
    IAPManager::OnPurchaseBought().Add(lifetime_, [this](const sdk::store::Product& p) { RecordBought(p.definition.id, p.definition.type); });
    if (unityIapService) unityIapService->InitializedCallback.Add(lifetime_, [this](IAPManager&) { ApplyOwnedNoAds(); });
    // Applied now for a store that is already initialized, and again from the callback above for
    // one that becomes ready later.
    ApplyOwnedNoAds();
}

bool ProductService::OnRestorePurchase(const OnRestorePurchaseSignal& signal) {
    if (!signal.Product) return false;
    return ProcessRestorePurchasePurchase(signal.Product->definition.id, signal.Product->definition.type);
}

void ProductService::ProcessReward(const GameItem& reward, bool autoSave) {
    // Flags are only turned on here: a reward without one leaves the present value alone. The
    // false argument leaves saving to the single flush at the end.
    if (reward.NoAds()) SetNoAds(true, false);
    if (reward.IsUnlockStories()) SetIsUnlockStories(true, false);
    if (reward.IsUnlockExistingStories() && storyService) storyService->UnlockAllStories();
    processReward->Publish(ProcessRewardSignal(reward));
    if (skinService) {
        skinService->OwnSkins(reward.SkinIds());
        if (reward.IsOwnExistingSkins()) skinService->OwnExistingSkins();
    }
    if (dailyChallengeService) dailyChallengeService->ProcessReward(reward);
    ProcessEventPremiumPurchased(reward);
    // With autoSave false, the caller has to save the preferences.
    if (autoSave) engine::Prefs::Current().Save();
}

void ProductService::OwnExistingSkins() {
    if (skinService) skinService->OwnExistingSkins();
}

ShopItemRepo& ProductService::Repo() {
    LocalReposService* repos = localReposService.Get();
    // The method returns a reference, so a member stands in when there is no catalogue and stays
    // valid as long as this service.
    return repos ? repos->GetProductRepo() : _noRepo;
}

const IAPManager* ProductService::Store() const { return unityIapService; }

void ProductService::OnNoAdsSet(bool value) {
    // Only turning the flag on has an effect; clearing it does not start banners again from here.
    if (!value) return;
    BannerChecker::Stop();
    SafeAreaService::RefreshSafeArea(false);
}

}  // namespace kinloom
