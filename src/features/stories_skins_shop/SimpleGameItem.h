#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/GameItemType.h"

namespace kinloom::config {
struct SimpleGameItem;
}

namespace kinloom {

// The compact reward record: one item type with a count, and an optional target.
class SimpleGameItem {
public:
    SimpleGameItem() = default;
    SimpleGameItem(GameItemType type, int count, std::optional<int> target = std::nullopt, std::string stringTarget = {})
        : Type(type), Count(count), Target(target), StringTarget(std::move(stringTarget)) {}

    static SimpleGameItem Coins(int count) { return {GameItemType::Coin, count}; }
    static SimpleGameItem Hammers(int count) { return {GameItemType::Hammer, count}; }

    // The configuration's item: its currency type as an item type, the count and string target copied, a
    // target of -1 as no target; none for no item.
    static std::optional<SimpleGameItem> LiveOpsSimpleItem(const config::SimpleGameItem* item);
    // Every item of the array that converts, in array order.
    static std::vector<SimpleGameItem> LiveOpsSimpleItemList(const std::vector<std::shared_ptr<config::SimpleGameItem>>& items);

    bool operator==(const SimpleGameItem&) const = default;

    GameItemType Type = GameItemType::None;
    int Count = 0;
    std::optional<int> Target;
    std::string StringTarget;
};

}  // namespace kinloom
