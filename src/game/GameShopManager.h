#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Lifetime.h"
#include "engine/WeakHandle.h"
#include "engine/Callback.h"
#include "features/stories_skins_shop/ShopItemRepo.h"
#include "foundation/persistence/ICloudSaveClient.h"
#include "platform/ProductType.h"

namespace kinloom {

class GameCurrencyManager;
class GameSkinManager;
class GameStoryManager;
class GameDailyChallengeManager;
class IAPManager;
class TownCollectEventProgressData;

// The player's purchase flags (no-ads, all stories, the Mother's Day offer), the grant of purchased and earned
// rewards to every manager concerned, restored purchases, and the cloud section "cloud_shop".
class GameShopManager : public ICloudSaveClient {
public:
    // The managers that call this one hold it through a WeakHandle.
    engine::Lifetime& GetLifetime() { return lifetime_; }
    static constexpr const char* kCloudSaveKey = "cloud_shop";
    // The progress of the running town-collect event, if any, and how its record is saved.
    struct EventPremiumTarget {
        std::function<TownCollectEventProgressData*()> progress;
        std::function<void()> save;
    };

    void SetItemRepo(ShopItemRepo repo) { _itemRepo = std::move(repo); }
    // The "shopItems" catalogue of the game manager settings.
    void LoadSettings(const engine::Json& settings);
    void SetCurrencyManager(GameCurrencyManager* currency);
    void SetSkinManager(GameSkinManager* skins);
    void SetStoryManager(GameStoryManager* stories);
    void SetDailyChallengeManager(GameDailyChallengeManager* daily);
    void SetIAPManager(IAPManager* iap);
    void SetEventPremiumTarget(EventPremiumTarget target) { _eventPremium = std::move(target); }

    void Initialize();

    bool IsNoAds() const { return _isNoAds; }
    bool IsUnlockStories() const { return _isUnlockStories; }
    bool IsMothersDay() const { return _isMothersDay; }
    bool IsTempNoAds() const;
    void SetNoAds(bool value, bool autoSave);
    void SetIsUnlockStories(bool value, bool autoSave);
    void SetMothersDay(bool value, bool autoSave);
    bool TLOPopupShowableFlag() const { return _tloPopupShowableFlag; }
    void SetTLOPopupShowableFlag(bool value) { _tloPopupShowableFlag = value; }

    ShopItemData* GetShopItemById(const std::string& id) { return _itemRepo.GetById(id); }
    bool OverrideItemFinalReward(const std::string& id, const GameItem& reward) { return _itemRepo.OverrideItemFinalReward(id, reward); }
    bool IsItemBought(ShopItemData& item) const;
    std::vector<ShopItemData*> GetNoAdsItems();
    std::vector<ShopItemData*> GetUnlockStoriesItems();
    std::vector<ShopItemData*> GetMothersDayItems();
    bool IsItemsHasReceipt(const std::vector<ShopItemData*>& items) const;

    // Flags, stories, currencies, skins, the pass and the event premium, in that order; one flush at the end
    // when autoSave.
    void ProcessReward(const GameItem& reward, bool autoSave);
    void ProcessNonConsumableRewardsOnly(const GameItem& reward, bool autoSave);
    // True when the whole reward was granted.
    bool ProcessRestorePurchasePurchase(const std::string& itemId, ProductType productType);
    void ProcessEventPremiumPurchased(const GameItem& reward);
    void OwnExistingSkins();

    std::string CloudSaveKey() const override { return kCloudSaveKey; }
    engine::Json GetCloudSaveData() override;
    // Purchased flags merge by OR: a cloud copy can grant them, never take one back.
    void ProcessCloudSave(const engine::Json& cloudSaveData) override;

    engine::Callback<bool> IsNoAdsChangedCallback;
    engine::Callback<bool> IsMothersDayCallback;
    engine::Callback<bool> IsUnlockStoriesChangedCallback;

private:
    std::vector<ShopItemData*> ItemsWhere(bool (GameItem::*flag)() const);

    std::string _prefKeyIsNoAds = "PrefKey_IsNoAds";
    std::string _prefKeyMothersDay = "PrefKey_MothersDays";
    std::string _prefKeyIsUnlockStories = "PrefKey_IsUnlockStories";
    bool _isNoAds = false;
    bool _isMothersDay = false;
    bool _isUnlockStories = false;
    bool _tloPopupShowableFlag = true;

    ShopItemRepo _itemRepo;
    engine::WeakHandle<GameCurrencyManager> _currencyManager;
    engine::WeakHandle<GameSkinManager> _skinManager;
    engine::WeakHandle<GameStoryManager> _storyManager;
    engine::WeakHandle<GameDailyChallengeManager> _dailyChallengeManager;
    engine::WeakHandle<IAPManager> _iapManager;
    EventPremiumTarget _eventPremium;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
