#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "features/race/RaceBotConfig.h"
#include "features/race/RaceData.h"

using kinloom::RaceBotConfig;
using kinloom::RaceBotData;
using kinloom::RandomRangeInt;
using kinloom::RaceData;

namespace {

// A race of 3 levels from level 11, 100 s long: bot "a" finishes a level at 10, 20 and 30 s; bot "b" starts one
// level ahead and does one more at 15 s.
RaceData Race(int playerLevels, int playerSecond) {
    RaceData race;
    race._startLevelNumber = 11;
    race._raceLevelCount = 3;
    race._raceDuration = 100;
    race._startEpoch = 1000;
    race._playerId = "me";
    race.AddBots({"a", 0, {10, 20, 30}});
    race.AddBots({"b", 1, {15}});
    race._playerLastCompleteLevel = race._startLevelNumber + playerLevels - 1;
    race._playerLastCompleteEpoch = playerLevels > 0 ? race._startEpoch + playerSecond : 0;
    return race;
}

std::string Order(const std::vector<RaceData::LevelProgress>& standings) {
    std::string out;
    for (const auto& e : standings) out += e.id + ":" + std::to_string(e.levels) + "@" + std::to_string(e.time) + " ";
    return out;
}

TEST(RaceStandingsTest, MostLevelsFirstThenTheEarliestAndThePlayerAheadOfEqualRacers) {
    struct Case {
        int playerLevels, playerSecond, at;
        const char* expected;
    };
    const std::vector<Case> cases{
        {0, 0, 0, "b:1@0 me:0@0 a:0@0 "},                   // the player ranks ahead of a racer with as many levels
        {0, 0, 25, "b:2@15 a:2@20 me:0@25 "},               // equal levels: the earlier first
        {2, 24, 25, "me:2@24 b:2@15 a:2@20 "},              // below the finish: ahead of every equal racer
        {3, 30, 60, "me:3@30 a:3@30 b:2@15 "},              // finished at the same second: the player first
        {3, 31, 60, "a:3@30 me:3@31 b:2@15 "},
        {3, 31, 5000, "a:3@30 me:3@31 b:2@15 "},            // the race's time bounds the seconds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Order(Race(c.playerLevels, c.playerSecond).GetOrderedLevelProgresses(c.at)), c.expected);
    }
}

TEST(RaceStandingsTest, ARacersProgressCountsItsJumpAndTheLevelsDoneByThen) {
    const RaceBotData bot{"a", 2, {10, 20}};
    EXPECT_EQ(bot.GetLevelProgress(9), 2);
    EXPECT_EQ(bot.GetLevelProgress(10), 3);
    EXPECT_EQ(bot.GetLevelProgress(99), 4);
    EXPECT_EQ(bot.GetProgressDuration(2), 0);
    EXPECT_EQ(bot.GetProgressDuration(4), 20);
    EXPECT_EQ(bot.GetProgressDuration(9), 20) << "clamped to the last entry";
    EXPECT_EQ((RaceBotData{"b", 1, {}}).GetLevelProgress(50), 1);
}

TEST(RaceStandingsTest, ABotsBreaksCloseTheGapToItsFinishTimeOrStopAfterTwoHundredRounds) {
    // Three levels of 100 s against a finish at 1,000 s.
    auto tuning = [](RandomRangeInt breaks) {
        RaceBotConfig config;
        config._levelDurationRange = {100, 100, 1};
        config._finishTimeRange = {1000, 1000, 1};
        config._breakRange = breaks;
        return config;
    };
    struct Case {
        const char* what;
        RandomRangeInt breaks;
        int last;
    };
    const Case cases[] = {
        {"a gap within the break's minimum is taken whole", {800, 900, 100}, 1000},
        {"breaks of 300, then the rest of the gap", {300, 300, 1}, 1000},
        {"breaks of 0 spend every round", {0, 0, 1}, 300},
    };
    for (const Case& c : cases) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            engine::Random random(seed);
            const std::vector<int> acc = tuning(c.breaks).GetCompleteAccDurations(3, random);
            ASSERT_EQ(acc.size(), 3u);
            EXPECT_EQ(acc.back(), c.last) << c.what << ", seed " << seed;
            EXPECT_TRUE(std::is_sorted(acc.begin(), acc.end())) << c.what;
        }
    }
    // The first break falls on one of the first two levels, so the third level is always delayed by it.
    bool fromFirst = false, fromSecond = false;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random random(seed);
        const std::vector<int> acc = tuning({700, 700, 1}).GetCompleteAccDurations(3, random);
        EXPECT_EQ(acc[1], 900);
        EXPECT_EQ(acc[2], 1000);
        fromFirst |= acc[0] == 800;
        fromSecond |= acc[0] == 100;
    }
    EXPECT_TRUE(fromFirst && fromSecond);
}

}  // namespace
