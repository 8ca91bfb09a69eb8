#include "sdk/liveops/ServiceModels.h"

#include <nlohmann/json.hpp>

#include "sdk/liveops/ConfigService.h"

namespace sdk::liveops {
namespace json = engine::json;

std::string LocalizedString::Value() const { return ConfigService::Instance().Localize(key); }

void GameEvent::Load(const engine::Json& r) {
    Name = json::GetString(r, "Name");
    StartTime = json::GetInt64(r, "StartTime");
    EndTime = json::GetInt64(r, "EndTime");
}

bool GameEvent::IsActiveAt(int64_t t) const { return (StartTime == 0 || t >= StartTime) && (EndTime == 0 || t < EndTime); }

void StoreItem::Load(const engine::Json& r) {
    Name = json::GetString(r, "Name");
    Product.productId = json::GetString(r, "ProductId");
    Price = json::GetFloat(r, "Price");
    for (const auto& e : json::GetArray(r, "Reward"))
        Reward.items.push_back({json::GetString(e, "ItemId"), json::GetInt(e, "Count")});
}

void Offer::Load(const engine::Json& r) {
    Name = json::GetString(r, "Name");
    StoreItemId = json::GetString(r, "StoreItem");
    Duration = json::GetInt(r, "Duration");
}

void OfferGroup::Load(const engine::Json& r) {
    Name = json::GetString(r, "Name");
    for (const auto& id : json::GetArray(r, "StoreItems")) StoreItemIds.push_back(json::AsString(id, "", "StoreItems"));
}

void Item::Load(const engine::Json& r) {
    Name = json::GetString(r, "Name");
    MaxStack = json::GetInt(r, "MaxStack");
}

void StorePage::Load(const engine::Json& r) { Name = json::GetString(r, "Name"); }
void StoreSlot::Load(const engine::Json& r) { StoreItemId = json::GetString(r, "StoreItem"); }

}  // namespace sdk::liveops
