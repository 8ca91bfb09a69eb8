#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Callback.h"
#include "engine/DisposeBag.h"
#include "engine/Lifetime.h"
#include "engine/render/Sprite.h"
#include "engine/task/Task.h"
#include "game/GameItemType.h"
#include "liveops/InventoryService.h"

namespace engine {
class MessageBus;
}
namespace sdk::liveops {
class Item;
}

namespace kinloom {

class CurrencyService;
class SimpleGameItem;
struct CurrencyChangedSignal;
struct LiveOpsInventoryConfig;

// The newer generation's inventory adapter of the live-ops system: the items of "Config/live_ops_inventory"
// stand for wallet kinds; the live-ops inventory asks the wallet's amounts, its removals and grants change the
// wallet, and the five balances are mirrored into the player's live-ops profile inventory.
class GameInventoryService : public IInventoryAdapter {
public:
    static constexpr const char* LIVE_OPS_INVENTORY_CONFIG = "Config/live_ops_inventory";
    static constexpr const char* CurrencyAtlas = "new_currency";
    struct CachedItem {
        GameItemType Type = GameItemType::None;
        engine::Sprite Icon;
    };

    GameInventoryService(CurrencyService& currencyService, engine::MessageBus& bus);
    GameInventoryService(const GameInventoryService&) = delete;
    GameInventoryService& operator=(const GameInventoryService&) = delete;
    engine::Lifetime& GetLifetime() override { return lifetime_; }

    // --- the adapter -------------------------------------------------------------------------------------
    engine::Callback<const std::string&, int>& OnItemAmountChangedEvent() override { return onItemAmountChanged_; }
    // None for an id not in the cache.
    std::shared_ptr<UnnyInventoryItem> CreateInventoryItem(const std::string& unnyID) override;
    void RemoveItem(const std::string& unnyID, int amount) override;
    int GetItemAmount(const std::string& unnyID) override;

    // Fills the icon cache without waiting, mirrors the balances whenever the live-ops objects are ready and
    // follows every balance change into the profile.
    void Initialize();
    void AddItem(const std::string& unnyID, int amount);
    // Grants the item once for each cached id of its kind.
    void AddItem(const SimpleGameItem& item);
    int GetCount(GameItemType type) const;
    // The remote catalogue item of a kind (through its first cached id) or of an id; none when missing.
    std::shared_ptr<sdk::liveops::Item> GetItemByType(GameItemType type) const;
    std::shared_ptr<sdk::liveops::Item> GetItemByUnnyId(const std::string& id) const;
    // Sets the profile inventory's amount of the item to exactly `count`.
    void TryAddBalancyInventoryItem(GameItemType type, int count);
    void TryAddBalancyInventoryItem(const std::string& id, int count);
    // Empties the profile inventory and writes the five balances into it; nothing before the cache is filled.
    void BalancyInitialize();

    bool IsInitialized() const { return initialized; }
    const std::map<std::string, CachedItem>& GetCache() const { return Cache; }
    static const LiveOpsInventoryConfig& GetConfig();

private:
    engine::Task<> FillCache();
    void OnCurrencyChanged(const CurrencyChangedSignal& signal);
    const CachedItem* Cached(const std::string& id) const;
    void RaiseAmount(const std::string& id, GameItemType type);

    CurrencyService& currencyService;
    engine::MessageBus* onCurrencyChanged;
    std::map<std::string, CachedItem> Cache;
    bool initialized = false;
    bool catalogueChecked_ = false;
    engine::Callback<const std::string&, int> onItemAmountChanged_;
    engine::DisposeBag subscriptions_;
    engine::Lifetime lifetime_;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
