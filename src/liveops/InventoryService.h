#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "liveops/Held.h"

namespace kinloom {

class LiveOpsService;

// A live-ops inventory entry: an item of the configuration with the game's amount and icon key.
class UnnyInventoryItem {
public:
    UnnyInventoryItem(std::string unnyId, int amount, std::string icon = {})
        : UnnyId(std::move(unnyId)), Amount(amount), Icon(std::move(icon)) {}
    void OverrideAmount(int amount);
    engine::Callback<> OnAmountChanged;
    std::string UnnyId;
    int Amount = 0;
    std::string Icon;
};

// The game's wallet as the live-ops services see it.
class IInventoryAdapter {
public:
    virtual ~IInventoryAdapter() = default;
    virtual engine::Lifetime& GetLifetime() = 0;
    // Raised by the adapter with the new amount whenever one of its balances changes.
    virtual engine::Callback<const std::string&, int>& OnItemAmountChangedEvent() = 0;
    // The item with its current amount, or nullptr when the game does not know it.
    virtual std::shared_ptr<UnnyInventoryItem> CreateInventoryItem(const std::string& unnyId) = 0;
    virtual void RemoveItem(const std::string& unnyId, int amount) = 0;
    // The wallet's balance now (prices are checked against it, never against a copy).
    virtual int GetItemAmount(const std::string& unnyId) = 0;
};

// One inventory entry per configured item, created through the game's adapter once the service has started.
class InventoryService {
public:
    explicit InventoryService(LiveOpsService& liveOps);
    engine::Lifetime& GetLifetime() { return lifetime_; }

    void Initialize(IInventoryAdapter& adapter);
    IInventoryAdapter* Adapter() const { return adapter_.Get(); }
    std::shared_ptr<UnnyInventoryItem> GetItem(const std::string& unnyId) const;
    void RemoveItem(const std::string& unnyId, int amount);
    bool IsLoaded() const { return loaded_; }

private:
    void Load();
    void SetItemAmount(const std::string& unnyId, int amount);

    LiveOpsService& liveOps_;
    Held<IInventoryAdapter> adapter_;
    std::map<std::string, std::shared_ptr<UnnyInventoryItem>> items_;
    bool loaded_ = false;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
