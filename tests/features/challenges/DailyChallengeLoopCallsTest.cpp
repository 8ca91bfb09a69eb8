#include <gtest/gtest.h>

#include "app/Clock.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/challenges/DailyChallengeLevel.h"
#include "features/challenges/DailyChallengeMonthProgress.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "foundation/config/DataEditor.h"
#include "foundation/config/EconomySchema.h"
#include "foundation/config/ModelReference.h"
#include "game/manager/RootFixture.h"
#include "game/progress/LevelAsset.h"
#include "game/progress/ProgressLevelData.h"
#include "level/build/LevelBuilder.h"

using namespace kinloom;

namespace {

class DailyChallengeLoopCallsTest : public RootTest {
protected:
    GameDailyChallengeManager& Daily() { return *Root().DailyChallengeManager(); }
    RecordingClient recorder;
};

// The defaults ask for 8 placements that completed 6 clues, the switch on and no pass.
TEST_F(DailyChallengeLoopCallsTest, TheMidLevelInterstitialNeedsBothCountsTheSwitchAndNoPass) {
    Started();
    const engine::DateTime today = Clock::Now();
    struct Case {
        const char* name;
        bool on, pass;
        int persons, clues;
        bool shows;
    };
    for (const Case& c : {Case{"8 and 5", true, false, 8, 5, false}, Case{"7 and 6", true, false, 7, 6, false},
                          Case{"8 and 6", true, false, 8, 6, true}, Case{"9 and 6", true, false, 9, 6, true},
                          Case{"switch off", false, false, 20, 20, false}, Case{"pass owned", true, true, 20, 20, false}}) {
        SCOPED_TRACE(c.name);
        Daily().SetHasLevelIntAd(c.on);
        Daily().SetHasPass(today, c.pass);
        EXPECT_EQ(Daily().CanShowLevelIntAd(today, c.persons, c.clues), c.shows);
    }
}

// Offered once a month in a run, and only while the month can be bought.
TEST_F(DailyChallengeLoopCallsTest, ThePassIsOfferableOnceAMonthWhileItCanBeBought) {
    StoreReady(recorder);
    const engine::DateTime may(2026, 5, 7), june(2026, 6, 2);
    EXPECT_TRUE(Daily().IsIAPPassOfferable(may));
    Daily().SetIAPPassOffered(may);
    Daily().SetIAPPassOffered(may);
    EXPECT_FALSE(Daily().IsIAPPassOfferable(engine::DateTime(2026, 5, 30))) << "the whole month";
    EXPECT_TRUE(Daily().IsIAPPassOfferable(june));
    Daily().SetHasPass(june, true);
    EXPECT_FALSE(Daily().IsIAPPassOfferable(june)) << "owned, so not buyable";
}

TEST_F(DailyChallengeLoopCallsTest, AWonDayPaysTheRemoteCoinsOrNothing) {
    Started();
    DataEditor::Economy::General->DailyChallengeCoinReward = 25;
    ASSERT_EQ(Daily().GetRewards().size(), 1u);
    EXPECT_EQ(Daily().GetRewards()[0].Type, GameItemType::Coin);
    EXPECT_EQ(Daily().GetRewards()[0].Count, 25);
    DataEditor::Economy::General->DailyChallengeCoinReward = 0;
    EXPECT_TRUE(Daily().GetRewards().empty());
}

// The day's level loads as a daily-challenge level numbered by its place in the list, placing one to three
// cards before it lays out; a record that fails the level validation is logged and loads nothing.
TEST_F(DailyChallengeLoopCallsTest, TheDaysLevelIsADailyChallengeLevelAndABrokenRecordLoadsNothing) {
    Started();
    engine::SceneObject::Create("Builder").AddComponent<LevelBuilder>();
    Daily().SetLevelLists({"level_3", "level_4"}, {"level_3", "level_4"});
    // 2 January plays the second entry.
    ProgressLevelData* entry = Daily().GetLevelData(engine::DateTime(2026, 1, 2));
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(StepUntil([&] { return entry->LevelAsset() != nullptr; }));
    auto asset = entry->LevelAsset();
    auto& root = engine::SceneObject::Create("Board");
    asset->prefab.build(root);
    auto* level = root.GetComponentInChildren<DailyChallengeLevel>(true);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->DailyChallengeNumber(), 2);
    EXPECT_EQ(level->_slottedPersonRange.MinValue(), 1);
    EXPECT_EQ(level->_slottedPersonRange.MaxValue(), 3);

    // The record of another entry broken in this run's configuration.
    auto record = config::Resolve<config::Levels>("level_5");
    ASSERT_TRUE(record);
    record->JsonData = R"({"personData": [], "sublevels": [{"id": "subLevel_0", "families": [], "clues": []}]})";
    Daily().SetLevelLists({"level_5"}, {"level_5"});
    engine::LogCapture log;
    ProgressLevelData* bad = Daily().GetLevelData(engine::DateTime(2026, 1, 2));
    ASSERT_NE(bad, nullptr);
    bad->LevelAsset();
    Step(10);
    EXPECT_FALSE(bad->LevelAsset());
    EXPECT_GT(log.Count(engine::LogLevel::Error, "not a playable level"), 0);
}

}  // namespace
