#pragma once
#include <vector>

#include "features/stories_skins_shop/SimpleGameItem.h"
#include "game/GameplayMode.h"

namespace kinloom {

// What the win result shows, read when the level is won: the balances before the reward, the coins that fly,
// the level's rewards. Nothing is granted until the result is left.
struct WinResultData {
    bool IsDefaultMode = true;
    int InitialTownCurrency = 0;
    int InitialHardCurrency = 0;
    int HardCurrencySpawnCount = 0;
    int InitialEventCurrency = 0;
    int EventCurrencyReward = 0;
    std::vector<SimpleGameItem> Rewards;
    GameplayMode Mode = GameplayMode::Default;

    WinResultData() = default;
    WinResultData(bool isDefaultMode, int initialTownCurrency, int initialHardCurrency, int hardCurrencySpawnCount,
                  int initialEventCurrency, int eventCurrencyReward, std::vector<SimpleGameItem> rewards, GameplayMode mode)
        : IsDefaultMode(isDefaultMode), InitialTownCurrency(initialTownCurrency), InitialHardCurrency(initialHardCurrency),
          HardCurrencySpawnCount(hardCurrencySpawnCount), InitialEventCurrency(initialEventCurrency),
          EventCurrencyReward(eventCurrencyReward), Rewards(std::move(rewards)), Mode(mode) {}

    bool HasReward() const { return !Rewards.empty() || EventCurrencyReward > 0; }
};

// The win of a challenge or story level: stars, coins and event currency, no hammers.
struct WinChallengeResultData {
    int StarCount = 0;
    int InitialHardCurrency = 0;
    std::vector<SimpleGameItem> Rewards;
    int HardCurrencySpawnCount = 0;
    int InitialEventCurrency = 0;
    int EventCurrencyReward = 0;
    GameplayMode Mode = GameplayMode::Challenge;

    WinChallengeResultData() = default;
    WinChallengeResultData(int starCount, int initialHardCurrency, std::vector<SimpleGameItem> rewards, int hardCurrencySpawnCount,
                           int initialEventCurrency, int eventCurrencyReward, GameplayMode mode)
        : StarCount(starCount), InitialHardCurrency(initialHardCurrency), Rewards(std::move(rewards)),
          HardCurrencySpawnCount(hardCurrencySpawnCount), InitialEventCurrency(initialEventCurrency),
          EventCurrencyReward(eventCurrencyReward), Mode(mode) {}

    bool HasReward() const { return !Rewards.empty() || EventCurrencyReward > 0; }
};

}  // namespace kinloom
