#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameState.h"
#include "app/RuntimeGameStats.h"

using namespace kinloom;

namespace {

GameState Daily(int day) {
    GameState s;
    s.Mode = GameplayMode::DailyChallenge;
    s.DailyChallengeDate = engine::DateTime(2024, 3, day);
    return s;
}
GameState Story(GameplayMode mode, int number) {
    GameState s;
    s.Mode = mode;
    s.StoryLevel = StoryLevel{};
    s.StoryLevel->_storyNumber = number;
    return s;
}
GameState Main(const std::string& key) {
    GameState s;
    s.LevelData.LevelKey = key;
    return s;
}

}  // namespace

// The newer generation reports the attempt of the play being launched: counted per play of the run, never 0.
TEST(PlayAttemptsTest, EachLaunchCountsTheAttemptOfItsOwnPlay) {
    struct Case {
        GameState state;
        int attempt;
    };
    const Case cases[] = {
        {Daily(5), 1},
        {Daily(5), 2},                                // the same day again
        {Daily(6), 1},                                // another day counts apart
        {Story(GameplayMode::StoryClassic, 4), 1},
        {Story(GameplayMode::StoryClassic, 4), 2},
        {Story(GameplayMode::StoryGraph, 4), 1},      // a graph story of that number is another play
        {Main("level_2"), 1},
        {Daily(5), 3},
    };
    RuntimeGameStats stats;
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(stats.CountAttempt(cases[i].state), cases[i].attempt) << i;
        EXPECT_EQ(stats.Attempts, cases[i].attempt) << i;
        stats.Reset();
        EXPECT_EQ(stats.Attempts, cases[i].attempt) << "a level start's reset keeps the attempt";
    }
}
