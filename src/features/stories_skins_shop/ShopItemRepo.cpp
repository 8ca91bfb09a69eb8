#include "features/stories_skins_shop/ShopItemRepo.h"

#include <nlohmann/json.hpp>

namespace kinloom {

const GameItem& ShopItemData::FinalReward() {
    if (finalReward && !finalReward->IsEmpty()) return *finalReward;
    finalReward = androidReward ? *androidReward : baseReward;
    return *finalReward;
}

ShopItemData* ShopItemRepo::GetById(const std::string& id) {
    for (ShopItemData& item : shopItems)
        if (item.itemId == id) return &item;
    return nullptr;
}

bool ShopItemRepo::OverrideItemFinalReward(const std::string& id, const GameItem& reward) {
    ShopItemData* item = GetById(id);
    if (!item) return false;
    item->finalReward = reward;
    return true;
}

ShopItemRepo ShopItemRepo::FromJson(const engine::Json& j) {
    ShopItemRepo repo;
    if (!j.is_array()) return repo;
    for (const auto& e : j) {
        ShopItemData item;
        item.itemId = engine::json::GetString(e, "itemId");
        if (item.itemId.empty()) continue;
        item.baseReward = GameItem(engine::json::GetObject(e, "baseReward"));
        if (engine::json::Has(e, "androidReward")) item.androidReward = GameItem(engine::json::GetObject(e, "androidReward"));
        repo.shopItems.push_back(std::move(item));
    }
    return repo;
}

}  // namespace kinloom
