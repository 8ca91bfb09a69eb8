#pragma once
#include <string>

#include "engine/Callback.h"
#include "engine/DisposeBag.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "game/ShopFlags.h"

namespace engine {
class MessageBus;
}

namespace kinloom {

class DailyChallengeService;
class IapService;
class LocalReposService;
class SkinService;
class StoryService;
struct OnRestorePurchaseSignal;

// The newer generation's purchase flags, the shared shop flags over the boot scene's shop catalogue: a reward
// bag reaches every service (its currencies through ProcessRewardSignal), a restored store purchase is applied
// again, and a cloud copy's flags are taken as they stand.
class ProductService : public ShopFlags {
public:
    ProductService(LocalReposService* localReposService, IapService* unityIapService, SkinService* skinService,
                   StoryService* storyService, engine::MessageBus& bus, DailyChallengeService* dailyChallengeService);
    ProductService(const ProductService&) = delete;
    ProductService& operator=(const ProductService&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // Loads the flags (the Mother's Day one is not read back) and subscribes restored purchases.
    void Initialize();

    // Flags and stories, then the currencies, skins, the pass and the event premium; one flush when autoSave.
    void ProcessReward(const GameItem& reward, bool autoSave) override;
    void OwnExistingSkins() override;
    bool OnRestorePurchase(const OnRestorePurchaseSignal& signal);

protected:
    ShopItemRepo& Repo() override;
    const IAPManager* Store() const override;
    void OnNoAdsSet(bool value) override;
    bool CloudClearsFlags() const override { return true; }

private:
    engine::Ref<LocalReposService> localReposService;
    IapService* unityIapService;
    SkinService* skinService;
    StoryService* storyService;
    engine::MessageBus* processReward;
    DailyChallengeService* dailyChallengeService;
    ShopItemRepo _noRepo;  // while the boot scene has no catalogue
    engine::DisposeBag subscriptions_;
    engine::Lifetime lifetime_;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
