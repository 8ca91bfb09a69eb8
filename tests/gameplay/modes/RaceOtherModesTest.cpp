/*
 * Checks that winning a story, a daily challenge or a challenge does not count as progress in a
 * race the player has joined. The join comes before the other mode is opened, and the race record
 * is compared after the win.
 */
#include <gtest/gtest.h>

#include "features/race/GameRaceManager.h"
#include "features/race/RaceData.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "gameplay/modes/ChallengePlayFixture.h"
#include "gameplay/modes/DailyLoopFixture.h"
#include "gameplay/modes/StoryLoopFixture.h"

using namespace kinloom;

namespace {

// The player at main level 23 joins the race before playing another mode.
void JoinAtMainLevel23(GameManager& gm) {
    gm.ProgressManager()->SetLevelNumber(23, false);
    GameRaceManager& races = *gm.RaceManager();
    // Initialized here only if startup has not already done so, since the join and the status
    // check need a ready manager.
    if (!races.IsInitialized()) races.Initialize();
    races.JoinCurrentRace(23);
    ASSERT_EQ(races.GetCurrentRace().GetRaceStatus(), RaceStatus::InProgress);
}

// A win of another mode leaves the race as the join left it.
void ExpectRaceUntouched(GameManager& gm) {
    const RaceData& race = gm.RaceManager()->GetCurrentRace();
    // Joining at level 23 records the level before it, 22, as the last one completed; a counted
    // win would change this.
    EXPECT_EQ(race._playerLastCompleteLevel, 22);
    EXPECT_EQ(race._playerLastCompleteEpoch, 0);
}

class RaceStoryTest : public storytest::StoryLoopTest {};
class RaceDailyTest : public dailytest::DailyLoopTest {};
class RaceChallengeTest : public challengetest::ChallengePlayTest {};

TEST_F(RaceStoryTest, AStoryWinIsNoRaceLevel) {
    // The core must be running before Root() can be used for the join. Setting started keeps
    // OpenStory from starting it a second time.
    StartCore();
    started = true;
    JoinAtMainLevel23(Root());
    OpenStory(kClassic);
    WinStory();
    ExpectRaceUntouched(Root());
}

TEST_F(RaceDailyTest, ADailyChallengeWinIsNoRaceLevel) {
    JoinAtMainLevel23(Root());
    OpenDaily();
    WinDaily();
    ExpectRaceUntouched(Root());
}

TEST_F(RaceChallengeTest, AChallengeWinIsNoRaceLevel) {
    JoinAtMainLevel23(Root());
    Play();
    WinWith(30);
    ASSERT_TRUE(StepUntil([&] { return Lvl().IsCompleted; }, 60 * 5));
    // Completion alone does not tell a win from a loss, so the result is checked before the race
    // is.
    ASSERT_TRUE(Lvl().IsWin);
    ExpectRaceUntouched(Root());
}

}  // namespace
