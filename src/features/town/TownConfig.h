#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "features/stories_skins_shop/SimpleGameItem.h"

namespace kinloom {

// One town of the newer generation's town list.
struct TownConfig {
    int Index = 0;  // the 1-based town number
    std::string Id;
    std::string TitleKey;
    std::string TownKey;
    std::vector<int> Costs;
    std::vector<SimpleGameItem> Rewards;
    std::string BackgroundKey;
};

// The town list of "Config/town_config", in town order.
struct TownConfigs {
    std::vector<TownConfig> Configs;

    // A text that does not parse gives no town, with an error naming `name`; entries that are not objects or
    // carry no id are logged and left out.
    static TownConfigs Parse(std::string_view text, std::string_view name);
    static TownConfigs Load(std::string_view resource);
};

}  // namespace kinloom
