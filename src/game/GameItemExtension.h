#pragma once
#include <string>
#include <optional>
#include <vector>

#include "features/stories_skins_shop/SimpleGameItem.h"
#include "game/GameItem.h"
#include "sdk/analytics/Product.h"

namespace sdk::liveops {
struct ServiceReward;
}

namespace kinloom {

// Conversions of the reward bag to and from the compact reward records, the live-ops reward and the
// analytics product.
class GameItemExtension {
public:
    // Counts of Coin..Freeze are set (a later item replaces an earlier one), Event adds up, the story flags and
    // skins are granted; other types are ignored.
    static GameItem ToGameItem(const std::vector<SimpleGameItem>& items);
    // One item, including temporary no-ads days; no item gives an empty bag.
    static GameItem ToGameItem(const std::optional<SimpleGameItem>& item);
    // The reward's items by their catalogue names ("Coin", "Hammer", ...); unknown names are ignored.
    static GameItem ToGameItem(const sdk::liveops::ServiceReward& reward);
    // One record per part that is present, in a fixed order; no bag gives an empty list.
    static std::vector<SimpleGameItem> ToSimpleGameItems(const GameItem* item);
    static sdk::analytics::Product ToAnalyticsProduct(const GameItem& item);
    // The currencies of a bag as a popup shows them, "50 coins, 2 hammers"; "" for a bag with none.
    static std::string CurrencyLine(const GameItem& item);
};

}  // namespace kinloom
