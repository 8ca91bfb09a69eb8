#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/GameItemType.h"

namespace kinloom {

// One item of the live-ops catalogue and the wallet kind it stands for.
struct SimpleInventoryItem {
    std::string UnnyId;
    kinloom::GameItemType GameItemType = kinloom::GameItemType::None;
};

// "Config/live_ops_inventory": {"Items": [{"UnnyId": catalogue id, "GameItemType": kind number}]}.
struct LiveOpsInventoryConfig {
    static constexpr const char* kResource = "Config/live_ops_inventory";
    std::vector<SimpleInventoryItem> Items;

    // An element without an id or with a kind that is no GameItemType is logged and skipped.
    static LiveOpsInventoryConfig Parse(std::string_view text, std::string_view name);
    // The run's configuration, read on first use.
    static const LiveOpsInventoryConfig& ForRun();
};

}  // namespace kinloom
