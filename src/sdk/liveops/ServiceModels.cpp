/*
 * Fills the service's models from configuration records and works out when a game event runs. The
 * event questions build on one another: CycleAt finds the cycle, the header's CycleEndAt shifts
 * the window by it, and IsActiveAt compares the time with that end. The loaders append to their
 * lists, so a model should be loaded once, while fresh.
 */
#include "sdk/liveops/ServiceModels.h"

#include <nlohmann/json.hpp>

#include <climits>

#include "engine/Log.h"

#include "sdk/liveops/ConfigService.h"

namespace sdk::liveops {
namespace json = engine::json;

std::string LocalizedString::Value() const { return ConfigService::Instance().Localize(key); }

void GameEvent::Load(const engine::Json& r) {
    Name = json::GetString(r, "Name");
    StartTime = json::GetInt64(r, "StartTime");
    EndTime = json::GetInt64(r, "EndTime");
    Repeat = json::GetInt64(r, "Repeat");
    for (const auto& id : json::GetArray(r, "Offers")) Offers.push_back(json::AsString(id, "", "Offers"));
    // A malformed event is still kept with its data; IsActiveAt refuses it at every time.
    if (!IsWellFormed())
        engine::Log::Error("LiveOps", "Game event " + GetId() + ": the window [" + std::to_string(StartTime) + ", " +
                                          std::to_string(EndTime) + ") repeating every " + std::to_string(Repeat) +
                                          " s cannot run; it is never active");
}

bool GameEvent::IsWellFormed() const {
    if (StartTime < 0 || EndTime < 0 || Repeat < 0) return false;
    // Compared only when both ends are set, as 0 means open. An empty window such as [100, 100) is
    // refused too.
    if (StartTime != 0 && EndTime != 0 && EndTime <= StartTime) return false;
    // The window may fill the whole repeat: [100, 160) repeats every 60 s without a gap, but not
    // every 50 s.
    if (Repeat == 0) return true;
    // A repeat needs a closed window that fits in it, or two cycles would overlap.
    return StartTime != 0 && EndTime != 0 && EndTime - StartTime <= Repeat;
}

int64_t GameEvent::CycleAt(int64_t t) const {
    // Guards the division against a zero repeat and keeps times before the first start in cycle 0.
    if (Repeat <= 0 || t < StartTime) return 0;
    return (t - StartTime) / Repeat;
}

bool GameEvent::IsActiveAt(int64_t t) const {
    if (!IsWellFormed()) return false;
    // With start 1000, end 1030 and repeat 100, t = 1120 lies in cycle 1, which ends at 1130, so
    // it is active; t = 1150 is still cycle 1 but past its end.
    return (StartTime == 0 || t >= StartTime) && (EndTime == 0 || t < CycleEndAt(t));
}

int64_t GameEvent::GetSecondsLeftBeforeDeactivation(int64_t t) const {
    if (!IsActiveAt(t)) return 0;
    // An active event has t before its end, so the difference is at least 1.
    return EndTime == 0 ? INT32_MAX : CycleEndAt(t) - t;
}

void StoreItem::Load(const engine::Json& r) {
    Name = json::GetString(r, "Name");
    Product.productId = json::GetString(r, "ProductId");
    ProductType = json::GetInt(r, "ProductType", 1);
    Icon.key = json::GetString(r, "Icon");
    Multiplier = json::GetFloat(r, "Multiplier", 1.0f);
    for (const auto& e : json::GetArray(r, "Reward"))
        Reward.items.push_back({json::GetString(e, "ItemId"), json::GetInt(e, "Count")});
    const engine::Json& p = json::GetObject(r, "Price");
    int type = json::GetInt(p, "Type", static_cast<int>(PriceType::Soft));
    // Read as a soft price it would be free when it has no items.
    Price.Type = type >= 0 && type <= 2 ? static_cast<PriceType>(type) : PriceType::Unknown;
    if (Price.Type == PriceType::Unknown)
        engine::Log::Error("[LiveOps] Store item " + GetId() + " has a price of unknown type " + std::to_string(type) + ": it is not sold");
    for (const auto& e : json::GetArray(p, "Items"))
        Price.Items.push_back({json::GetString(e, "ItemId"), json::GetInt(e, "Count")});
    // Falls back to the item's own product, so that one must be read first.
    Price.Product.productId = json::GetString(p, "ProductId", Product.productId);
    Price.IsVirtual = json::GetBool(p, "IsVirtual");
    Price.Ads = json::GetInt(p, "Ads");
}

bool StorePrice::IsFree() const {
    if (Type == PriceType::Soft) return Items.empty();
    if (Type == PriceType::Hard) return Product.productId.empty();
    // Ads and unknown prices end here, so an unrecognised type never counts as free.
    return false;
}

void Offer::Load(const engine::Json& r) {
    Name = json::GetString(r, "Name");
    StoreItemId = json::GetString(r, "StoreItem");
    Duration = json::GetInt(r, "Duration");
    Limit = json::GetInt(r, "Limit");
}

void OfferGroup::Load(const engine::Json& r) {
    Name = json::GetString(r, "Name");
    for (const auto& id : json::GetArray(r, "StoreItems")) StoreItemIds.push_back(json::AsString(id, "", "StoreItems"));
}

void Item::Load(const engine::Json& r) {
    Name = json::GetString(r, "Name");
    MaxStack = json::GetInt(r, "MaxStack");
}

void StorePage::Load(const engine::Json& r) {
    Name = json::GetString(r, "Name");
    for (const auto& id : json::GetArray(r, "Slots")) Slots.push_back(json::AsString(id, "", "Slots"));
}

void StoreSlot::Load(const engine::Json& r) {
    StoreItemId = json::GetString(r, "StoreItem");
    Type = json::GetInt(r, "Type");
    LimitPerCycle = json::GetInt(r, "LimitPerCycle");
    CycleSeconds = json::GetInt(r, "CycleSeconds");
    HasLogicRules = json::GetBool(r, "HasLogicRules");
}

}  // namespace sdk::liveops
