#include "game/GameShopManager.h"

#include <nlohmann/json.hpp>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "features/seasonal/TownCollectEventProgressData.h"
#include "features/stories_skins_shop/ShopPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/GameCurrencyManager.h"
#include "game/GameSkinManager.h"
#include "game/GameStoryManager.h"
#include "platform/BannerChecker.h"
#include "platform/IAPManager.h"

namespace kinloom {

namespace {
engine::Prefs& Prefs() { return engine::Prefs::Current(); }
}  // namespace

void GameShopManager::Initialize() {
    engine::Log::Info(engine::Format("[NoAds] Have pref {0}", Prefs().HasKey(_prefKeyIsNoAds)));
    engine::Log::Info(engine::Format("[Stories] Have pref {0}", Prefs().HasKey(_prefKeyIsUnlockStories)));
    _isNoAds = Prefs().GetInt(_prefKeyIsNoAds, 0) == 1;
    _isUnlockStories = Prefs().GetInt(_prefKeyIsUnlockStories, 0) == 1;
    // A bought offer stays bought across starts.
    _isMothersDay = Prefs().GetInt(_prefKeyMothersDay, 0) == 1;
    engine::Log::Info(engine::Format("[NoAds] {0}", _isNoAds));
    engine::Log::Info(engine::Format("[Stories] {0}", _isUnlockStories));
}

void GameShopManager::SetCurrencyManager(GameCurrencyManager* currency) { _currencyManager = currency; }
void GameShopManager::SetSkinManager(GameSkinManager* skins) { _skinManager = skins; }
void GameShopManager::SetStoryManager(GameStoryManager* stories) { _storyManager = stories; }
void GameShopManager::SetDailyChallengeManager(GameDailyChallengeManager* daily) { _dailyChallengeManager = daily; }
void GameShopManager::SetIAPManager(IAPManager* iap) { _iapManager = iap; }

bool GameShopManager::IsTempNoAds() const { return _currencyManager && _currencyManager.Get()->IsTempNoAds(); }

void GameShopManager::SetNoAds(bool value, bool autoSave) {
    _isNoAds = value;
    Prefs().SetInt(_prefKeyIsNoAds, value ? 1 : 0);
    engine::Log::Info(engine::Format("[NoAds] SetNoAds {0}", value));
    if (autoSave) Prefs().Save();
    IsNoAdsChangedCallback.Invoke(value);
    if (value) BannerChecker::Stop();
}

void GameShopManager::SetIsUnlockStories(bool value, bool autoSave) {
    _isUnlockStories = value;
    Prefs().SetInt(_prefKeyIsUnlockStories, value ? 1 : 0);
    if (autoSave) Prefs().Save();
    IsUnlockStoriesChangedCallback.Invoke(value);
}

void GameShopManager::SetMothersDay(bool value, bool autoSave) {
    _isMothersDay = value;
    Prefs().SetInt(_prefKeyMothersDay, value ? 1 : 0);
    if (autoSave) Prefs().Save();
    IsMothersDayCallback.Invoke(value);
}

bool GameShopManager::IsItemBought(ShopItemData& item) const {
    const GameItem& reward = item.FinalReward();
    if ((reward.IsUnlockStories() && _isUnlockStories) || (reward.NoAds() && _isNoAds) || (reward.MothersDay() && _isMothersDay))
        return true;
    IAPManager* iap = _iapManager.Get();
    if (!iap) return false;
    auto type = iap->GetProductType(item.itemId);
    return type && *type != ProductType::Consumable && iap->IsInitialized() && iap->HasReceipt(item.itemId);
}

std::vector<ShopItemData*> GameShopManager::ItemsWhere(bool (GameItem::*flag)() const) {
    std::vector<ShopItemData*> items;
    for (ShopItemData& item : _itemRepo.shopItems)
        if ((item.FinalReward().*flag)()) items.push_back(&item);
    return items;
}

std::vector<ShopItemData*> GameShopManager::GetNoAdsItems() { return ItemsWhere(&GameItem::NoAds); }
std::vector<ShopItemData*> GameShopManager::GetUnlockStoriesItems() { return ItemsWhere(&GameItem::IsUnlockStories); }
std::vector<ShopItemData*> GameShopManager::GetMothersDayItems() { return ItemsWhere(&GameItem::MothersDay); }

bool GameShopManager::IsItemsHasReceipt(const std::vector<ShopItemData*>& items) const {
    IAPManager* iap = _iapManager.Get();
    if (!iap || !iap->IsInitialized()) return false;
    for (const ShopItemData* item : items)
        if (item && iap->HasReceipt(item->itemId)) return true;
    return false;
}

void GameShopManager::ProcessReward(const GameItem& reward, bool autoSave) {
    if (reward.NoAds()) SetNoAds(true, false);
    if (reward.IsUnlockStories()) SetIsUnlockStories(true, false);
    if (reward.IsUnlockExistingStories())
        _storyManager.Call("[Shop] UnlockExistingStories grant", [](GameStoryManager& s) { s.UnlockAllStories(); });
    _currencyManager.Call("[Shop] reward", [&](GameCurrencyManager& c) { c.ProcessReward(reward, false); });
    _skinManager.Call("[Shop] skin reward", [&](GameSkinManager& s) {
        s.OwnSkins(reward.SkinIds());
        if (reward.IsOwnExistingSkins()) s.OwnExistingSkins();
    });
    _dailyChallengeManager.Call("[Shop] daily challenge reward", [&](GameDailyChallengeManager& d) { d.ProcessReward(reward); });
    ProcessEventPremiumPurchased(reward);
    if (autoSave) Prefs().Save();
}

void GameShopManager::ProcessNonConsumableRewardsOnly(const GameItem& reward, bool autoSave) {
    engine::Log::Info("<color=orange>[Restore] ProcessNonConsumableRewardsOnly</color>");
    if (reward.NoAds()) SetNoAds(true, false);
    if (reward.IsUnlockStories()) SetIsUnlockStories(true, false);
    if (reward.IsOwnExistingSkins()) OwnExistingSkins();
    if (autoSave) Prefs().Save();
}

bool GameShopManager::ProcessRestorePurchasePurchase(const std::string& itemId, ProductType productType) {
    ShopItemData* item = _itemRepo.GetById(itemId);
    engine::Log::Info("<color=blue>[Restore] Restore Purchase " + itemId + "</color>");
    if (!item) return false;
    auto& records = PersonalDataManager::Instance();
    auto& shop = records.GetPersonalData<ShopPersonalData>();
    bool nonConsumable = productType == ProductType::NonConsumable;
    if (nonConsumable && shop.IsNonConsumableProcessed(itemId)) {
        ProcessNonConsumableRewardsOnly(item->FinalReward(), true);
        return false;
    }
    engine::Log::Info("<color=cyan>[Restore] Process " + itemId + "</color>");
    ProcessReward(item->FinalReward(), true);
    if (nonConsumable) {
        shop.MarkNonConsumableProcessed(itemId);
        records.SavePersonalData<ShopPersonalData>();
    }
    return true;
}

void GameShopManager::ProcessEventPremiumPurchased(const GameItem& reward) {
    if (reward.Easter24Event() <= 0 || !_eventPremium.progress) return;
    TownCollectEventProgressData* progress = _eventPremium.progress();
    if (!progress) return;
    progress->SetPremiumPurchased();
    if (_eventPremium.save) _eventPremium.save();
}

void GameShopManager::OwnExistingSkins() {
    _skinManager.Call("[Shop] OwnExistingSkins", [](GameSkinManager& s) { s.OwnExistingSkins(); });
}

engine::Json GameShopManager::GetCloudSaveData() {
    engine::Json j = engine::Json::object();
    j[_prefKeyIsNoAds] = _isNoAds;
    j[_prefKeyIsUnlockStories] = _isUnlockStories;
    return j;
}

void GameShopManager::ProcessCloudSave(const engine::Json& data) {
    if (!data.is_object()) return;
    auto merge = [&](const std::string& key, bool current, void (GameShopManager::*set)(bool, bool)) {
        if (!engine::json::Has(data, key)) return;
        auto value = engine::json::TryBool(data[key]);
        if (!value) return;
        if (!*value && current) {
            engine::Log::Info(engine::Format("[Shop] Cloud {0} false ignored: a purchase is never taken back by a cloud copy", key));
            return;
        }
        (this->*set)(*value || current, false);
    };
    merge(_prefKeyIsNoAds, _isNoAds, &GameShopManager::SetNoAds);
    merge(_prefKeyIsUnlockStories, _isUnlockStories, &GameShopManager::SetIsUnlockStories);
}


void GameShopManager::LoadSettings(const engine::Json& settings) {
    _itemRepo = ShopItemRepo::FromJson(engine::json::GetArray(settings, "shopItems"));
}

}  // namespace kinloom
