#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "features/stories_skins_shop/ShopItemRepo.h"
#include "foundation/persistence/ICloudSaveClient.h"
#include "platform/ProductType.h"

namespace kinloom {

class IAPManager;
class TownCollectEventProgressData;

// The purchase flags both generations keep (no-ads, all stories, the Mother's Day offer) under the same
// preference keys and the cloud section "cloud_shop", and the rules of restored purchases and of the bought
// check. Each generation says how a reward bag is applied, where skins go and how a cloud copy merges.
class ShopFlags : public ICloudSaveClient {
public:
    static constexpr const char* kCloudSaveKey = "cloud_shop";
    // The progress of the running town-collect event, if any, and how its record is saved.
    struct EventPremiumTarget {
        std::function<TownCollectEventProgressData*()> progress;
        std::function<void()> save;
    };

    ~ShopFlags() override = default;

    bool IsNoAds() const { return _isNoAds; }
    bool IsUnlockStories() const { return _isUnlockStories; }
    bool IsMothersDay() const { return _isMothersDay; }
    void SetNoAds(bool value, bool autoSave);
    void SetIsUnlockStories(bool value, bool autoSave);
    void SetMothersDay(bool value, bool autoSave);
    bool TLOPopupShowableFlag() const { return _tloPopupShowableFlag; }
    void SetTLOPopupShowableFlag(bool value) { _tloPopupShowableFlag = value; }
    void SetEventPremiumTarget(EventPremiumTarget target) { _eventPremium = std::move(target); }

    ShopItemData* GetShopItemById(const std::string& id) { return Repo().GetById(id); }
    bool OverrideItemFinalReward(const std::string& id, const GameItem& reward) { return Repo().OverrideItemFinalReward(id, reward); }
    bool IsItemBought(ShopItemData& item) const;
    bool IsItemsHasReceipt(const std::vector<ShopItemData*>& items) const;

    // Everything a bag grants; one flush at the end when autoSave.
    virtual void ProcessReward(const GameItem& reward, bool autoSave) = 0;
    virtual void OwnExistingSkins() = 0;
    void ProcessNonConsumableRewardsOnly(const GameItem& reward, bool autoSave);
    // True when the whole reward was granted; false for an id the catalogue lacks and for a non-consumable
    // already processed (then only its permanent flags are applied again).
    bool ProcessRestorePurchasePurchase(const std::string& itemId, ProductType productType);
    // A non-consumable of the catalogue bought now is granted in full by its purchase: it is recorded (and
    // "Shop.dat" saved) so that the store's later deliveries of it re-apply only its permanent parts.
    void RecordBought(const std::string& itemId, ProductType productType);
    void ProcessEventPremiumPurchased(const GameItem& reward);
    // Earlier builds granted the no-ads pack as a long period only: once the store is ready, a bought
    // product of the catalogue whose reward carries no-ads sets the lasting flag, so its owners keep it.
    void ApplyOwnedNoAds();

    std::string CloudSaveKey() const override { return kCloudSaveKey; }
    engine::Json GetCloudSaveData() override;
    // A value of the wrong type is logged and leaves its flag.
    void ProcessCloudSave(const engine::Json& cloudSaveData) override;

    engine::Callback<bool> IsNoAdsChangedCallback;
    engine::Callback<bool> IsMothersDayCallback;
    engine::Callback<bool> IsUnlockStoriesChangedCallback;

protected:
    // Reads the flags; the Mother's Day one only when asked.
    void LoadFlags(bool withMothersDay);
    virtual ShopItemRepo& Repo() = 0;
    // The store wrapper's rules, or none while there is no store.
    virtual const IAPManager* Store() const = 0;
    // No-ads was stored.
    virtual void OnNoAdsSet(bool value) = 0;
    // Whether a cloud copy's false takes a flag back.
    virtual bool CloudClearsFlags() const = 0;

private:
    std::string _prefKeyIsNoAds = "PrefKey_IsNoAds";
    std::string _prefKeyMothersDay = "PrefKey_MothersDays";
    std::string _prefKeyIsUnlockStories = "PrefKey_IsUnlockStories";
    bool _isNoAds = false;
    bool _isMothersDay = false;
    bool _isUnlockStories = false;
    bool _tloPopupShowableFlag = true;
    EventPremiumTarget _eventPremium;
};

}  // namespace kinloom
