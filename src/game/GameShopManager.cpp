/*
 * Spreads a reward over the managers that own its parts and finds catalogue items by what their
 * reward contains. The other managers are set from outside and held through weak handles, so the
 * shop does not own them. Catalogue queries hand out pointers into the shop's own item list.
 */
#include "game/GameShopManager.h"

#include <nlohmann/json.hpp>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "features/seasonal/TownCollectEventProgressData.h"
#include "game/GameCurrencyManager.h"
#include "game/GameSkinManager.h"
#include "game/GameStoryManager.h"
#include "platform/BannerChecker.h"
#include "platform/IAPManager.h"

namespace kinloom {

namespace {
engine::Prefs& Prefs() { return engine::Prefs::Current(); }
}  // namespace

void GameShopManager::SetCurrencyManager(GameCurrencyManager* currency) { _currencyManager = currency; }
void GameShopManager::SetSkinManager(GameSkinManager* skins) { _skinManager = skins; }
void GameShopManager::SetStoryManager(GameStoryManager* stories) { _storyManager = stories; }
void GameShopManager::SetDailyChallengeManager(GameDailyChallengeManager* daily) { _dailyChallengeManager = daily; }
void GameShopManager::SetIAPManager(IAPManager* iap) {
    _iapManager = iap;
    // The callback captures this, so it is tied to lifetime_. Each call with a store adds a
    // subscription; passing null only clears the handle.
    if (iap) iap->InitializedCallback.Add(lifetime_, [this](IAPManager&) { ApplyOwnedNoAds(); });
}

bool GameShopManager::IsTempNoAds() const { return _currencyManager && _currencyManager.Get()->IsTempNoAds(); }

// The flag is a pointer to a GameItem test, which lets the three public queries share one loop.
// The results point into _itemRepo, so they must not outlive a SetItemRepo or LoadSettings call.
std::vector<ShopItemData*> GameShopManager::ItemsWhere(bool (GameItem::*flag)() const) {
    std::vector<ShopItemData*> items;
    // Iterates by reference because the address of a copy would dangle after the loop.
    for (ShopItemData& item : _itemRepo._shopItems)
        if ((item.FinalReward().*flag)()) items.push_back(&item);
    return items;
}

std::vector<ShopItemData*> GameShopManager::GetNoAdsItems() { return ItemsWhere(&GameItem::NoAds); }
std::vector<ShopItemData*> GameShopManager::GetUnlockStoriesItems() { return ItemsWhere(&GameItem::IsUnlockStories); }
std::vector<ShopItemData*> GameShopManager::GetMothersDayItems() { return ItemsWhere(&GameItem::MothersDay); }

// Flags are only ever raised here: a reward without no-ads leaves an earlier grant untouched. The
// nested calls get false so that the single Save at the end covers them; a caller passing autoSave
// false has to save by itself.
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

void GameShopManager::OnNoAdsSet(bool value) {
    // Only switching no-ads on has an effect here; a false value does not start banners again.
    if (value) BannerChecker::Stop();
}

void GameShopManager::OwnExistingSkins() {
    _skinManager.Call("[Shop] OwnExistingSkins", [](GameSkinManager& s) { s.OwnExistingSkins(); });
}

void GameShopManager::LoadSettings(const engine::Json& settings) {
    _itemRepo = ShopItemRepo::FromJson(engine::json::GetArray(settings, ShopItemRepo::kSettingsMember));
}

}  // namespace kinloom
