#pragma once
#include <vector>

#include "features/stories_skins_shop/SimpleGameItem.h"
#include "game/GameplayMode.h"

namespace kinloom {

// What the win result shows, read when the level is won: the balances before the reward, the coins that fly,
// the level's rewards. Nothing is granted until the result is left.
struct WinResultData {
    bool isDefaultMode = true;
    int townCurrency = 0;
    int hardCurrency = 0;
    int hardCurrencySpawnCount = 0;
    int eventCurrency = 0;
    int eventCurrencyReward = 0;
    std::vector<SimpleGameItem> rewards;
    GameplayMode mode = GameplayMode::Default;
};

}  // namespace kinloom
