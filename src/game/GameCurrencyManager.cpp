/*
 * Joins the shared wallet to the managers around it. The hooks here send a balance change out
 * through the callback of its item type, mirror an add into the inventory, and pass reads or
 * grants of stories, ads, skins and passes to the shop, skin and daily challenge managers. Those
 * managers are reached through handles that may be unset. The spawn counts stand apart: they only
 * work out how many sprites show an amount.
 */
#include "game/GameCurrencyManager.h"

#include <algorithm>
#include <cmath>

#include "features/challenges/GameDailyChallengeManager.h"
#include "game/GameShopManager.h"
#include "game/GameSkinManager.h"
#include "liveops/GameInventoryManager.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/NoAdsService.h"

namespace kinloom {

void GameCurrencyManager::SetShopManager(GameShopManager* shop) { _shopManager = shop; }
void GameCurrencyManager::SetInventoryManager(GameInventoryManager* inventory) { inventoryManager = inventory; }
void GameCurrencyManager::SetNoAdsService(NoAdsService* service) { _noAdsService = service; }
NoAdsService* GameCurrencyManager::NoAds() const {
    // A service set by hand wins over the LiveOpsSystem lookup, whose result is not stored, so it
    // runs again on the next call.
    if (auto* service = _noAdsService.Get()) return service;
    return LiveOpsSystem::FindIfInitialized<NoAdsService>();
}
void GameCurrencyManager::SetSkinManager(GameSkinManager* skins) { _skinManager = skins; }
void GameCurrencyManager::SetDailyChallengeManager(GameDailyChallengeManager* daily) { _dailyChallengeManager = daily; }

namespace {

// Rounds up, so a positive amount shows at least one sprite while max allows it: 10 at 4 per
// sprite is 2.5 and gives 3, and 300 gives 75, cut to a max of 50. The first test also keeps a
// zero perSprite out of the division. max must not be negative, as std::clamp needs its bounds in
// order.
int SpawnCount(int amount, int perSprite, int max) {
    if (amount <= 0 || perSprite <= 0) return 0;
    int count = static_cast<int>(std::ceil(static_cast<double>(amount) / perSprite));
    return std::clamp(count, 0, max);
}

}  // namespace

void GameCurrencyManager::OnBalanceChanged(GameItemType type, int value) {
    switch (type) {
    case GameItemType::Coin: HardCurrencyChangedCallback.Invoke(value); break;
    case GameItemType::Hammer: TownCurrencyChangedCallback.Invoke(value); break;
    case GameItemType::Hint: SolveCurrencyChangedCallback.Invoke(value); break;
    case GameItemType::Eraser: EraserCurrencyChangedCallback.Invoke(value); break;
    case GameItemType::Freeze: FreezeCurrencyChangedCallback.Invoke(value); break;
    case GameItemType::Event: EventCurrencyChangedCallback.Invoke(value); break;
    // Other item types change without a callback of their own.
    default: break;
    }
}

void GameCurrencyManager::OnAdding(GameItemType type, int applied) {
    // The inventory follows the change the balance really makes, so both stay equal when a spend exceeds it.
    if (inventoryManager.IsSet())
        inventoryManager.Call("[Currency] inventory mirror",
                              [&](GameInventoryManager& i) { i.TryAddLiveOpsInventoryItem(type, applied); });
}

// The handle is tested before Get() is dereferenced, so with no shop set both answers are false.
bool GameCurrencyManager::IsUnlockStories() const { return _shopManager && _shopManager.Get()->IsUnlockStories(); }
bool GameCurrencyManager::IsNoAds() const { return _shopManager && _shopManager.Get()->IsNoAds(); }

void GameCurrencyManager::SetUnlockStories(bool value) {
    _shopManager.Call(value ? "[Currency] AllStories grant" : "[Currency] AllStories removal",
                      [value](GameShopManager& s) { s.SetIsUnlockStories(value, true); });
}

void GameCurrencyManager::SetNoAds(bool value) {
    _shopManager.Call(value ? "[Currency] NoAds grant" : "[Currency] NoAds removal",
                      [value](GameShopManager& s) { s.SetNoAds(value, true); });
}

void GameCurrencyManager::OwnExistingSkins() {
    _skinManager.Call("[Currency] AllSkins grant", [](GameSkinManager& s) { s.OwnExistingSkins(); });
}

void GameCurrencyManager::SetHasPass(const engine::DateTime& month, bool value) {
    _dailyChallengeManager.Call(value ? "[Currency] DailyPass grant" : "[Currency] DailyPass removal",
                                [&](GameDailyChallengeManager& d) { d.SetHasPass(month, value); });
}

int GameCurrencyManager::GetSpawnHardCurrencyCount(int amount) const {
    return SpawnCount(amount, _spawn.spawnHardCurrencyValue, _spawn.spawnHardCurrencyMax);
}

int GameCurrencyManager::GetSpawnHardCurrencyCount(const std::vector<SimpleGameItem>& items) const {
    // The first Coin entry decides and later ones are not added: at 4 per sprite, two entries of 8
    // coins give 2.
    for (const SimpleGameItem& item : items)
        if (item.Type == GameItemType::Coin) return GetSpawnHardCurrencyCount(item.Count);
    return 0;
}

int GameCurrencyManager::GetSpawnTownCurrencyCount(int amount) const {
    return SpawnCount(amount, _spawn.spawnTownCurrencyValue, _spawn.spawnTownCurrencyMax);
}

void GameCurrencyManager::ProcessCloudSave(const engine::Json& data) {
    // The wallet has to take the cloud balances first, since the inventory is rebuilt from them.
    CurrencyWallet::ProcessCloudSave(data);
    // Data that is not an object leaves the inventory as it is.
    if (data.is_object() && inventoryManager.IsSet())
        inventoryManager.Call("[Currency] inventory rebuild", [](GameInventoryManager& i) { i.Initialize(); });
}

}  // namespace kinloom
