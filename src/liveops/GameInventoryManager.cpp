/*
 * Connects live-ops item ids with wallet balances and keeps a separate inventory of counts beside
 * them. Item amounts, grants and removals work on the wallet, while TryAddLiveOpsInventoryItem and
 * GetInventoryCount work on the inventory, which sits in the profile when there is one and in
 * _inventory otherwise. The wallet has to be set before Initialize, which copies its balances.
 */
#include "liveops/GameInventoryManager.h"

#include <algorithm>
#include <limits>

#include "app/LiveOpsInventoryConfig.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include "foundation/ui/rewards/CurrencyAtlases.h"
#include "game/GameConstants.h"
#include "game/GameCurrencyManager.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

namespace {
// The kinds copied by Initialize and recognised by inventory name in TypeOf. A kind added here
// needs its own case in ItemIdOf, or it would be stored under an empty id.
constexpr GameItemType kMirrored[] = {GameItemType::Coin, GameItemType::Hammer, GameItemType::Hint, GameItemType::Eraser,
                                      GameItemType::Freeze};
}

std::string GameInventoryManager::ItemIdOf(GameItemType type) {
    switch (type) {
    case GameItemType::Coin: return std::string(GameConstants::LiveOpsItemCoin);
    case GameItemType::Hammer: return std::string(GameConstants::LiveOpsItemHammer);
    case GameItemType::Hint: return std::string(GameConstants::LiveOpsItemSolve);
    case GameItemType::Eraser: return std::string(GameConstants::LiveOpsItemEraser);
    case GameItemType::Freeze: return std::string(GameConstants::LiveOpsItemFreeze);
    default: return {};
    }
}

GameItemType GameInventoryManager::TypeOf(const std::string& id) {
    // Configured ids are checked first, so they win over an equal inventory name.
    for (const auto& item : LiveOpsInventoryConfig::ForRun().Items)
        if (item.UnnyId == id) return item.GameItemType;
    for (GameItemType type : kMirrored)
        if (ItemIdOf(type) == id) return type;
    return GameItemType::None;
}

namespace {

// The counts live in the player's live-ops profile once the service has loaded it; before, in memory.
sdk::liveops::SystemProfile* ProfileInventory() {
    return engine::Engine::TryCurrent() ? sdk::liveops::ConfigService::Instance().System() : nullptr;
}

// Passes the complete list, one slot per id, so the map must hold every count that is to remain.
void WriteInventory(sdk::liveops::SystemProfile& profile, const std::map<std::string, int>& inventory) {
    std::vector<sdk::liveops::SystemProfile::InventorySlot> slots;
    for (const auto& [id, count] : inventory) slots.push_back({id, count, -1});
    profile.SetInventory(slots);
}

}  // namespace

void GameInventoryManager::SetCurrencyManager(GameCurrencyManager* currency) { _currencyManager = currency; }

// Every access goes through here so that pending counts are written before the profile is read.
// Clearing the flag keeps later calls from overwriting newer profile counts.
sdk::liveops::SystemProfile* GameInventoryManager::Profile() const {
    auto* profile = ProfileInventory();
    // A mirror made before the profile was loaded holds this run's counts; the profile holds the last run's.
    if (profile && _mirrorPending) {
        WriteInventory(*profile, _inventory);
        _mirrorPending = false;
    }
    return profile;
}

void GameInventoryManager::Initialize() {
    _inventory.clear();
    if (const GameCurrencyManager* wallet = _currencyManager.Get())
        for (GameItemType type : kMirrored) _inventory[ItemIdOf(type)] = wallet->GetItemCount(type);
    // Set before the call to Profile(), which writes the counts at once if the profile is there;
    // otherwise the first later access that finds it does.
    _mirrorPending = true;
    Profile();
}

void GameInventoryManager::TryAddLiveOpsInventoryItem(GameItemType type, int count) {
    std::string id = ItemIdOf(type);
    if (id.empty() || count == 0) return;
    auto* profile = Profile();
    if (profile) {
        // Reloads from the profile, as its counts may differ from memory. Slots with the same id
        // are summed: 3 and 4 become 7.
        _inventory.clear();
        for (const auto& s : profile->Inventory()) _inventory[s.itemId] += s.count;
    }
    // Added in 64 bits so the sum cannot overflow before the clamp. A count of 7 with -10 added
    // ends at 0.
    int64_t sum = static_cast<int64_t>(_inventory[id]) + count;
    _inventory[id] = static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
    if (profile) WriteInventory(*profile, _inventory);
}

std::shared_ptr<UnnyInventoryItem> GameInventoryManager::CreateInventoryItem(const std::string& unnyId) {
    const GameItemType type = TypeOf(unnyId);
    if (type == GameItemType::None) return nullptr;
    return std::make_shared<UnnyInventoryItem>(unnyId, GetCount(type), CurrencyAtlases::IconReference(ToString(type)));
}

int GameInventoryManager::GetItemAmount(const std::string& unnyId) {
    const GameItemType type = TypeOf(unnyId);
    return type == GameItemType::None ? 0 : GetCount(type);
}

// Reads the count from the wallet, so it must be called after the change it reports.
void GameInventoryManager::RaiseAmount(const std::string& id, GameItemType type) {
    _onItemAmountChanged.InvokeLogged("[LiveOps] inventory amount of " + id, id, GetCount(type));
}

void GameInventoryManager::AddItem(const std::string& id, int amount) {
    GameItemType type = TypeOf(id);
    if (type == GameItemType::None) return;
    // Takings go through RemoveItem, so a zero or negative grant is logged and neither reaches the
    // wallet nor raises the event.
    if (amount <= 0) {
        engine::Log::Error("[LiveOps] An inventory grant of " + id + " with the count " + std::to_string(amount) + " is ignored");
        return;
    }
    _currencyManager.Call("[LiveOps] inventory grant of " + id,
                          [&](GameCurrencyManager& c) { c.AddCurrency(SimpleGameItem(type, amount)); });
    RaiseAmount(id, type);
}

void GameInventoryManager::RemoveItem(const std::string& id, int amount) {
    GameItemType type = TypeOf(id);
    if (type == GameItemType::None) return;
    if (amount <= 0) {
        engine::Log::Error("[LiveOps] An inventory removal of " + id + " with the count " + std::to_string(amount) + " is ignored");
        return;
    }
    // The amount comes in positive and is handed to the wallet negated: removing 5 passes -5.
    _currencyManager.Call("[LiveOps] inventory removal of " + id,
                          [&](GameCurrencyManager& c) { c.RemoveCurrency(SimpleGameItem(type, -amount)); });
    RaiseAmount(id, type);
}

// The wallet is held weakly, so a missing one reads as 0.
int GameInventoryManager::GetCount(GameItemType type) const {
    const GameCurrencyManager* wallet = _currencyManager.Get();
    return wallet ? wallet->GetItemCount(type) : 0;
}

// Sums all slots with the id, as TryAddLiveOpsInventoryItem does, and uses the in-memory counts
// only when there is no profile.
int GameInventoryManager::GetInventoryCount(GameItemType type) const {
    if (auto* profile = Profile()) {
        int sum = 0;
        for (const auto& s : profile->Inventory())
            if (s.itemId == ItemIdOf(type)) sum += s.count;
        return sum;
    }
    auto it = _inventory.find(ItemIdOf(type));
    return it == _inventory.end() ? 0 : it->second;
}

}  // namespace kinloom
