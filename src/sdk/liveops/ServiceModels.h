#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/liveops/ModelTable.h"

namespace sdk::liveops {

// A text of the configuration in the player's language: looked up by key through the service, which gives
// the key back when it has no text.
struct LocalizedString {
    std::string key;
    std::string Value() const;
    bool operator==(const LocalizedString&) const = default;
};

// An asset of the service (sprite, background...) by its key; empty = none.
struct AssetReference {
    std::string key;
    bool IsSet() const { return !key.empty(); }
    bool operator==(const AssetReference&) const = default;
};

// A view template loaded by name.
struct ViewAsset {
    std::string name;
    bool operator==(const ViewAsset&) const = default;
};

// An in-app product.
struct ProductReference {
    std::string productId;
    bool operator==(const ProductReference&) const = default;
};

// A list of catalogue items with amounts.
struct ServiceReward {
    struct Entry {
        std::string itemId;
        int count = 0;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> items;
    bool operator==(const ServiceReward&) const = default;
};

// The service's own richer models, with the little of their data this stand-in evaluates.
class GameEvent : public BaseModel {
public:
    std::string Name;
    // Epoch seconds; 0 = open.
    int64_t StartTime = 0;
    int64_t EndTime = 0;
    // Seconds from one cycle's start to the next's; 0 = once. A repeating window runs again at
    // [StartTime + k * Repeat, EndTime + k * Repeat) for every k >= 0.
    int64_t Repeat = 0;
    // The offers and offer groups it activates while it runs.
    std::vector<std::string> Offers;
    void Load(const engine::Json& record) override;
    // A window that ends before it starts, a negative repeat, or a repeat shorter than the window (or of an
    // open window) never runs; Load logs it.
    bool IsWellFormed() const;
    bool IsActiveAt(int64_t epochSeconds) const;
    // The cycle holding `epochSeconds` (0 before the first start and without a repeat), and its window;
    // an open end stays 0.
    int64_t CycleAt(int64_t epochSeconds) const;
    int64_t CycleStartAt(int64_t epochSeconds) const { return StartTime + CycleAt(epochSeconds) * Repeat; }
    int64_t CycleEndAt(int64_t epochSeconds) const { return EndTime == 0 ? 0 : EndTime + CycleAt(epochSeconds) * Repeat; }
    // Until the running cycle ends: 0 when it does not run, INT32_MAX when its end is open.
    int64_t GetSecondsLeftBeforeDeactivation(int64_t epochSeconds) const;
};

// Unknown: a type this build does not know; nothing is sold at such a price.
enum class PriceType { Hard = 0, Soft = 1, Ads = 2, Unknown = 3 };

// What a store item costs: real money (a product), items of the inventory, or watched ads.
struct StorePrice {
    PriceType Type = PriceType::Soft;
    std::vector<ServiceReward::Entry> Items;
    ProductReference Product;
    bool IsVirtual = false;
    int Ads = 0;
    // Soft without items, or hard without a product; an ads price never is.
    bool IsFree() const;
    bool IsInApp() const { return Type == PriceType::Hard && !IsVirtual; }
};

class StoreItem : public BaseModel {
public:
    std::string Name;
    ProductReference Product;
    StorePrice Price;
    ServiceReward Reward;
    AssetReference Icon;
    // Above 1 while a purchase multiplier applies to the reward.
    float Multiplier = 1;
    // The store's product kind: 1 consumable, 2 non-consumable, 3 subscription.
    int ProductType = 1;
    void Load(const engine::Json& record) override;
};

class Offer : public BaseModel {
public:
    std::string Name;
    std::string StoreItemId;
    // Seconds the offer stays after its event starts (0: as long as the event).
    int Duration = 0;
    // Purchases per activation (0: no limit).
    int Limit = 0;
    void Load(const engine::Json& record) override;
};

class OfferGroup : public BaseModel {
public:
    std::string Name;
    std::vector<std::string> StoreItemIds;
    void Load(const engine::Json& record) override;
};

class Item : public BaseModel {
public:
    std::string Name;
    int MaxStack = 0;
    void Load(const engine::Json& record) override;
};

class StorePage : public BaseModel {
public:
    std::string Name;
    std::vector<std::string> Slots;
    void Load(const engine::Json& record) override;
};

class StoreSlot : public BaseModel {
public:
    std::string StoreItemId;
    int Type = 0;
    // Purchases per cycle (0: no limit) and the cycle's length (0: the limit never resets).
    int LimitPerCycle = 0;
    int CycleSeconds = 0;
    // Sold by rules on time or progress, which only the server's clock can judge.
    bool HasLogicRules = false;
    void Load(const engine::Json& record) override;
};

}  // namespace sdk::liveops
