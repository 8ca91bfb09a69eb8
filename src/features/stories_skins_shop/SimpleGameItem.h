#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "game/GameItemType.h"

namespace kinloom::config {
struct SimpleGameItem;
}

namespace kinloom {

class GameItem;

// The compact reward record: one item type with a count, and an optional target.
class SimpleGameItem {
public:
    SimpleGameItem() = default;
    SimpleGameItem(GameItemType type, int count, std::optional<int> target = std::nullopt, std::string stringTarget = {})
        : Type(type), Count(count), Target(target), StringTarget(std::move(stringTarget)) {}
    // A one-off item named by its string target (a skin id): a count of 1.
    SimpleGameItem(GameItemType type, std::string stringTarget) : Type(type), Count(1), StringTarget(std::move(stringTarget)) {}

    static SimpleGameItem Coins(int count) { return {GameItemType::Coin, count}; }
    static SimpleGameItem Hammers(int count) { return {GameItemType::Hammer, count}; }

    // The configuration's item: its currency type as an item type, the count and string target copied, a
    // target of -1 as no target; none for no item.
    static std::optional<SimpleGameItem> LiveOpsSimpleItem(const config::SimpleGameItem* item);
    // The configuration's item as a reward bag; an empty bag for no item.
    static GameItem LiveOpsGameItem(const config::SimpleGameItem* item);
    // Every item of the array that converts, in array order; one that does not (an unresolved reference) is
    // left out with a log line, so callers never meet an empty entry.
    static std::vector<SimpleGameItem> LiveOpsSimpleItemList(const std::vector<std::shared_ptr<config::SimpleGameItem>>& items);

    // The form built-in resources embed: {"Type", "Count", "Target", "StringTarget"}. "Type" is a number or a
    // member name ("Coin"); anything else is logged and read as None. A missing or null "Target" is no target.
    // `what` names the item in log lines.
    static SimpleGameItem FromJson(const engine::Json& j, std::string_view what = "SimpleGameItem");
    // An array of that form; elements that are not objects are logged and left out.
    static std::vector<SimpleGameItem> ListFromJson(const engine::Json& j, std::string_view what = "SimpleGameItem");
    // "Type" as its number and "Target" as null when absent.
    engine::Json ToJson() const;

    bool operator==(const SimpleGameItem&) const = default;

    GameItemType Type = GameItemType::None;
    int Count = 0;
    std::optional<int> Target;
    std::string StringTarget;
};

}  // namespace kinloom
