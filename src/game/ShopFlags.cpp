/*
 * Keeps the purchase flags in memory and in the preferences, and decides what counts as bought.
 * The setters are the path by which purchases, restores and cloud copies change a flag, so
 * listeners hear of each. Restores also consult the shop's personal record, which keeps a
 * non-consumable's full reward from being granted again. Derived classes supply the catalogue, the
 * store and the granting of a reward bag.
 */
#include "game/ShopFlags.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "features/seasonal/TownCollectEventProgressData.h"
#include "features/stories_skins_shop/ShopPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/GameItemExtension.h"
#include "platform/IAPManager.h"

namespace kinloom {

namespace {
engine::Prefs& Prefs() { return engine::Prefs::Current(); }
}  // namespace

void ShopFlags::LoadFlags(bool withMothersDay) {
    engine::Log::Info(engine::Format("[NoAds] Have pref {0}", Prefs().HasKey(_prefKeyIsNoAds)));
    engine::Log::Info(engine::Format("[Stories] Have pref {0}", Prefs().HasKey(_prefKeyIsUnlockStories)));
    // Only a stored 1 counts as set; a missing key gives false. Loading assigns the fields
    // directly, so no callback fires.
    _isNoAds = Prefs().GetInt(_prefKeyIsNoAds, 0) == 1;
    _isUnlockStories = Prefs().GetInt(_prefKeyIsUnlockStories, 0) == 1;
    if (withMothersDay) _isMothersDay = Prefs().GetInt(_prefKeyMothersDay, 0) == 1;
    engine::Log::Info(engine::Format("[NoAds] {0}", _isNoAds));
    engine::Log::Info(engine::Format("[Stories] {0}", _isUnlockStories));
}

// The field and the preference are updated before the callback and the hook run, so both see the
// new state. Setting the same value again still notifies.
void ShopFlags::SetNoAds(bool value, bool autoSave) {
    _isNoAds = value;
    Prefs().SetInt(_prefKeyIsNoAds, value ? 1 : 0);
    engine::Log::Info(engine::Format("[NoAds] SetNoAds {0}", value));
    if (autoSave) Prefs().Save();
    IsNoAdsChangedCallback.Invoke(value);
    OnNoAdsSet(value);
}

void ShopFlags::SetIsUnlockStories(bool value, bool autoSave) {
    _isUnlockStories = value;
    Prefs().SetInt(_prefKeyIsUnlockStories, value ? 1 : 0);
    if (autoSave) Prefs().Save();
    IsUnlockStoriesChangedCallback.Invoke(value);
}

void ShopFlags::SetMothersDay(bool value, bool autoSave) {
    _isMothersDay = value;
    Prefs().SetInt(_prefKeyMothersDay, value ? 1 : 0);
    if (autoSave) Prefs().Save();
    IsMothersDayCallback.Invoke(value);
}

bool ShopFlags::IsItemBought(ShopItemData& item) const {
    const GameItem& reward = item.FinalReward();
    if (reward.MothersDay() && _isMothersDay) return true;
    // A held flag owns a product only when the flags are all it gives: a bundle with no-ads also sells its
    // coins and the rest, so it stays on sale once the plain pack is bought.
    const std::vector<SimpleGameItem> gives = GameItemExtension::ToSimpleGameItems(&reward);
    // The emptiness test is needed because all_of is true for an empty list, which would make a
    // product that gives nothing look owned. With no-ads held, a no-ads pack passes, while no-ads
    // plus coins fails on the coins and goes on to the receipt check.
    const bool ownedByFlags = !gives.empty() && std::all_of(gives.begin(), gives.end(), [this](const SimpleGameItem& g) {
        return (g.Type == GameItemType::NoAds && _isNoAds) || (g.Type == GameItemType::AllStories && _isUnlockStories);
    });
    if (ownedByFlags) return true;
    const IAPManager* iap = Store();
    // Until the store is initialized, only the flags can mark an item as bought.
    if (!iap || !iap->IsInitialized()) return false;
    auto type = iap->GetProductType(item.ItemId());
    // A consumable can be bought repeatedly, so its receipt does not count as ownership; an
    // unknown product type does not either.
    return type && *type != ProductType::Consumable && iap->HasReceipt(item.ItemId());
}

bool ShopFlags::IsItemsHasReceipt(const std::vector<ShopItemData*>& items) const {
    const IAPManager* iap = Store();
    if (!iap || !iap->IsInitialized()) return false;
    for (const ShopItemData* item : items)
        if (item && iap->HasReceipt(item->ItemId())) return true;
    return false;
}

void ShopFlags::ProcessNonConsumableRewardsOnly(const GameItem& reward, bool autoSave) {
    engine::Log::Info("<color=orange>[Restore] ProcessNonConsumableRewardsOnly</color>");
    // The setters get false so that they do not flush one by one; a single save follows at the
    // end. A flag missing from the reward is left alone, not cleared.
    if (reward.NoAds()) SetNoAds(true, false);
    if (reward.IsUnlockStories()) SetIsUnlockStories(true, false);
    if (reward.IsOwnExistingSkins()) OwnExistingSkins();
    if (autoSave) Prefs().Save();
}

bool ShopFlags::ProcessRestorePurchasePurchase(const std::string& itemId, ProductType productType) {
    ShopItemData* item = Repo().GetById(itemId);
    engine::Log::Info("<color=blue>[Restore] Restore Purchase " + itemId + "</color>");
    IAPManager::ReportRestoreKnown(item != nullptr);
    if (!item) {
        engine::Log::Warning("[Restore] " + itemId + " is not in the shop catalogue; ignored");
        return false;
    }
    auto& records = PersonalDataManager::Instance();
    auto& shop = records.GetPersonalData<ShopPersonalData>();
    bool nonConsumable = productType == ProductType::NonConsumable;
    // A repeated delivery restores only the lasting parts. For a bundle of no-ads and coins, the
    // flag is set again but the coins are not paid twice.
    if (nonConsumable && shop.IsNonConsumableProcessed(itemId)) {
        ProcessNonConsumableRewardsOnly(item->FinalReward(), true);
        return false;
    }
    engine::Log::Info("<color=cyan>[Restore] Process " + itemId + "</color>");
    ProcessReward(item->FinalReward(), true);
    if (nonConsumable) {
        // Marked after the reward is processed, so a stop between the two steps leaves the item
        // unrecorded and open to another delivery. Other product types are not recorded and are
        // granted in full on each call.
        shop.MarkNonConsumableProcessed(itemId);
        records.SavePersonalData<ShopPersonalData>();
    }
    return true;
}

// Grants nothing itself. An item already recorded returns early, which spares a needless save.
void ShopFlags::RecordBought(const std::string& itemId, ProductType productType) {
    if (productType != ProductType::NonConsumable || !Repo().GetById(itemId)) return;
    auto& records = PersonalDataManager::Instance();
    auto& shop = records.GetPersonalData<ShopPersonalData>();
    if (shop.IsNonConsumableProcessed(itemId)) return;
    shop.MarkNonConsumableProcessed(itemId);
    records.SavePersonalData<ShopPersonalData>();
}

void ShopFlags::ProcessEventPremiumPurchased(const GameItem& reward) {
    // Needs a positive event amount in the reward and a progress source; the source may also
    // return null when asked.
    if (reward.Easter24Event() <= 0 || !_eventPremium.progress) return;
    TownCollectEventProgressData* progress = _eventPremium.progress();
    if (!progress) return;
    progress->SetPremiumPurchased();
    if (_eventPremium.save) _eventPremium.save();
}

// Uses the preference keys as the cloud keys, so both must stay in step. The Mother's Day flag is
// not part of this copy.
engine::Json ShopFlags::GetCloudSaveData() {
    engine::Json j = engine::Json::object();
    j[_prefKeyIsNoAds] = _isNoAds;
    j[_prefKeyIsUnlockStories] = _isUnlockStories;
    return j;
}

void ShopFlags::ProcessCloudSave(const engine::Json& data) {
    if (!data.is_object()) {
        engine::Log::Warning("[Shop] The cloud section is not an object; flags kept");
        return;
    }
    // A missing key leaves its flag alone. When both sides differ, a cloud true always wins, while
    // a cloud false clears a held flag only if CloudClearsFlags allows it. The setter is called
    // without a flush but still fires its callback, even when the value is unchanged.
    auto apply = [&](const std::string& key, bool current, void (ShopFlags::*set)(bool, bool)) {
        if (!engine::json::Has(data, key)) return;
        auto value = engine::json::TryBool(data[key]);
        if (!value) {
            engine::Log::Warning(engine::Format("[Shop] Cloud value of {0} is not a boolean; kept", key));
            return;
        }
        if (!*value && current && !CloudClearsFlags()) {
            engine::Log::Info(engine::Format("[Shop] Cloud {0} false ignored: a purchase is never taken back by a cloud copy", key));
            return;
        }
        (this->*set)(*value, false);
    };
    apply(_prefKeyIsNoAds, _isNoAds, &ShopFlags::SetNoAds);
    apply(_prefKeyIsUnlockStories, _isUnlockStories, &ShopFlags::SetIsUnlockStories);
}

}  // namespace kinloom
