#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "features/stories_skins_shop/SimpleGameItem.h"

namespace kinloom {

// The chances of a second and of a third egg in one town, each from 0 to 1.
struct ChanceConfig {
    float SecondChance = 0;
    float ThirdChance = 0;
};

struct Easter24TownSpawnConfig {
    // By town index; a town past the end uses the last entry.
    std::vector<ChanceConfig> TownChanceConfig;
};

// One reward step: reached once that many eggs are collected.
struct Easter24RewardItem {
    int UnlockAtProgress = 0;
    SimpleGameItem Reward;
};

// The egg hunt's built-in data ("Config/easter24_config"): the spawn intervals, the daily allowance, the
// chances per town and the free and premium reward steps.
struct Easter24EventData {
    static constexpr const char* kResource = "Config/easter24_config";

    // Why the data was refused; empty when the hunt can run.
    std::string problem = "not loaded";
    bool IsUsable() const { return problem.empty(); }

    int SpawnLevelInterval = 0;
    int SpawnMinuteInterval = 0;
    int DailyEggs = 0;
    Easter24TownSpawnConfig TownSpawnConfig;
    // Ascending by UnlockAtProgress; premium step i pairs with regular step i.
    std::vector<Easter24RewardItem> RegularRewards;
    std::vector<Easter24RewardItem> PremiumRewards;

    void Override(int levelInterval, int minuteInterval, int dailyEggs) {
        SpawnLevelInterval = levelInterval;
        SpawnMinuteInterval = minuteInterval;
        DailyEggs = dailyEggs;
    }
    // The town's entry, the last one past the end, (0, 0) for an empty list.
    ChanceConfig GetTownChanceConfig(int townId) const;
    // The premium step paired with regular step i; none when the premium list is shorter.
    const Easter24RewardItem* PremiumAt(int index) const;

    // Refuses (with a log) a text that is no object and a hunt without regular steps.
    static Easter24EventData Parse(std::string_view text, std::string_view name);
    // The run's data, read once.
    static const Easter24EventData& ForRun();
};

}  // namespace kinloom
