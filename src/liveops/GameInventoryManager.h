#pragma once
#include <map>
#include <string>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "engine/WeakHandle.h"
#include "game/GameItemType.h"
#include "liveops/InventoryService.h"

namespace sdk::liveops {
class SystemProfile;
}

namespace kinloom {

class GameCurrencyManager;

// The old generation's inventory adapter of the live-ops system. The items of "Config/live_ops_inventory"
// stand for wallet kinds: the live-ops services price, charge and grant through them. The live-ops inventory
// of the player's profile is kept here too (offline there is no server copy): one count per wallet balance,
// under the old names ("Coin", "Hammer", "Hint", "Eraser", "Freeze").
class GameInventoryManager : public IInventoryAdapter {
public:
    // The wallet holds the inventory through a WeakHandle on this lifetime.
    engine::Lifetime& GetLifetime() override { return lifetime_; }
    void SetCurrencyManager(GameCurrencyManager* currency);

    // --- the adapter -------------------------------------------------------------------------------------
    engine::Callback<const std::string&, int>& OnItemAmountChangedEvent() override { return _onItemAmountChanged; }
    // None for an id the configuration does not list.
    std::shared_ptr<UnnyInventoryItem> CreateInventoryItem(const std::string& unnyId) override;
    int GetItemAmount(const std::string& unnyId) override;

    // Clears the inventory and re-adds one entry per coin, hammer and power-up balance of the wallet.
    void Initialize();
    // Adds count (negative to take) of the item that stands for the type; types without an item do nothing.
    void TryAddLiveOpsInventoryItem(GameItemType type, int count);
    // The live-ops system granted or took an item: the wallet follows.
    void AddItem(const std::string& id, int amount);
    void RemoveItem(const std::string& id, int amount) override;
    int GetCount(GameItemType type) const;
    // The inventory's own count of the item that stands for the type (0 for none).
    int GetInventoryCount(GameItemType type) const;

    // The profile inventory's name of a type, or "" when the type has none.
    static std::string ItemIdOf(GameItemType type);
    // The wallet kind of a configured item id (or of a profile inventory name); None for others.
    static GameItemType TypeOf(const std::string& id);

private:
    sdk::liveops::SystemProfile* Profile() const;

    void RaiseAmount(const std::string& id, GameItemType type);

    engine::WeakHandle<GameCurrencyManager> _currencyManager;
    engine::Callback<const std::string&, int> _onItemAmountChanged;
    std::map<std::string, int> _inventory;
    mutable bool _mirrorPending = false;  // the in-memory counts are still to be written into the profile
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
