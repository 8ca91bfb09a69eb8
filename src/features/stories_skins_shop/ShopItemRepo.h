#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "game/GameItem.h"

namespace kinloom {

// One product of the old shop: its store id and the bag it grants.
class ShopItemData {
public:
    std::string itemId;
    GameItem baseReward;
    std::optional<GameItem> androidReward;
    std::optional<GameItem> finalReward;

    // The final reward when set and not empty, else the Android-specific one, else the base reward; the
    // choice is remembered.
    const GameItem& FinalReward();
};

// The old shop catalogue.
class ShopItemRepo {
public:
    std::vector<ShopItemData> shopItems;

    ShopItemData* GetById(const std::string& id);
    bool OverrideItemFinalReward(const std::string& id, const GameItem& reward);

    // [{"itemId", "baseReward": {GameItem}, "androidReward": {...}?}].
    static ShopItemRepo FromJson(const engine::Json& j);
};

}  // namespace kinloom
