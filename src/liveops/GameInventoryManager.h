#pragma once
#include <map>
#include <string>

#include "engine/Lifetime.h"
#include "engine/WeakHandle.h"
#include "game/GameItemType.h"

namespace sdk::liveops {
class SystemProfile;
}

namespace kinloom {

class GameCurrencyManager;

// The old generation's inventory adapter of the live-ops system. The live-ops inventory of the player's
// profile is kept here (offline there is no server copy): one count per inventory item, named as the
// configuration names them ("Coin", "Hammer", "Hint", "Eraser", "Freeze").
class GameInventoryManager {
public:
    // The wallet holds the inventory through a WeakHandle on this lifetime.
    engine::Lifetime& GetLifetime() { return lifetime_; }
    void SetCurrencyManager(GameCurrencyManager* currency);

    // Clears the inventory and re-adds one entry per coin, hammer and power-up balance of the wallet.
    void Initialize();
    // Adds count (negative to take) of the item that stands for the type; types without an item do nothing.
    void TryAddLiveOpsInventoryItem(GameItemType type, int count);
    // The live-ops system granted or took an item: the wallet follows.
    void AddItem(const std::string& id, int amount);
    void RemoveItem(const std::string& id, int amount);
    int GetCount(GameItemType type) const;
    // The inventory's own count of the item that stands for the type (0 for none).
    int GetInventoryCount(GameItemType type) const;

    // The inventory item of a type, or "" when the type has none.
    static std::string ItemIdOf(GameItemType type);
    static GameItemType TypeOf(const std::string& id);

private:
    sdk::liveops::SystemProfile* Profile() const;

    engine::WeakHandle<GameCurrencyManager> _currencyManager;
    std::map<std::string, int> _inventory;
    mutable bool _mirrorPending = false;  // the in-memory counts are still to be written into the profile
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
