#include <gtest/gtest.h>

#include "gameplay/modes/GameplayStoryManager.h"

using namespace kinloom;

namespace {

// One table with a story reward of 30 coins: what a win pays and what its list shows.
TEST(StoryWinRewardRules, CoinsOnlyForStarsBeyondTheBest) {
    const std::vector<SimpleGameItem> reward{SimpleGameItem::Coins(30)};
    struct Case {
        const char* name;
        int stars, bestBefore, pays;
        std::vector<int> listCoins;  // the coin items of the list shown
    };
    const Case cases[] = {
        {"first win with 3 stars", 3, 0, 30, {30}},
        {"later win with 3 stars", 3, 3, 0, {}},
        {"first win with 1 star", 1, 0, 10, {10}},
        {"later win with 2 stars", 2, 1, 10, {10}},
        {"later win with 3 stars after 2", 3, 2, 10, {10}},
        {"fewer stars than the best", 1, 3, 0, {}},
        {"as many stars as the best", 2, 2, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StoryWinReward::CoinDifference(reward, c.stars, c.bestBefore), c.pays);
        const auto list = StoryWinReward::RewardList(reward, c.stars, c.bestBefore);
        ASSERT_EQ(list.size(), c.listCoins.size());
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].Type, GameItemType::Coin);
            EXPECT_EQ(list[i].Count, c.listCoins[i]);
        }
    }
}

TEST(StoryWinRewardRules, AThreeStarWinShowsEveryItemOfTheListWithItsCoinsReplaced) {
    const std::vector<SimpleGameItem> reward{SimpleGameItem::Hammers(2), SimpleGameItem::Coins(30)};
    const auto list = StoryWinReward::RewardList(reward, 3, 2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Type, GameItemType::Hammer);
    EXPECT_EQ(list[0].Count, 2);
    EXPECT_EQ(list[1].Count, 10);
}

// More hearts than three at the win (a level of five, a large revive) still give the three stars the win
// view and the coin table know.
TEST(StoryWinRewardRules, StarsAreTheHeartsLeftBoundedToThree) {
    for (auto [lives, stars] : {std::pair{0, 0}, {1, 1}, {3, 3}, {5, 3}, {9, 3}}) EXPECT_EQ(StoryWinReward::Stars(lives), stars) << lives;
    const std::vector<SimpleGameItem> reward{SimpleGameItem::Coins(30)};
    EXPECT_EQ(StoryWinReward::CoinDifference(reward, StoryWinReward::Stars(5), 0), 30);
}

TEST(StoryPlacementsRules, EachLoopHasItsOwnPlacements) {
    EXPECT_EQ(StoryPlacements::For(StoryMode::Classic),
              (StoryPlacements{"story", "story_win", "story_lose", "story_return", "revive_story", "double_story_reward"}));
    EXPECT_EQ(StoryPlacements::For(StoryMode::Graph), (StoryPlacements{"story_graph", "story_graph_win", "story_graph_lose",
                                                                       "story_graph_return", "revive_story_graph",
                                                                       "double_story_graph_reward"}));
}

}  // namespace
