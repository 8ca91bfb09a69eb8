#include <gtest/gtest.h>

#include "RegularLoopFixture.h"
#include "app/Clock.h"
#include "app/GameService.h"
#include "engine/Prefs.h"
#include "sdk/review/StoreReview.h"

using namespace kinloom;

namespace {

using looptest::RegularLoopTest;

int Launched() { return sdk::review::StoreReview::Current().CreateClient().Launched(); }

// Only a main level 5 asks; the levels beside it and a daily challenge played by a player on level 5 never do.
TEST_F(RegularLoopTest, WinsBesideMainLevelFiveAskForNoReview) {
    struct Case {
        const char* what;
        int level;
        bool dailyChallenge;
    } cases[] = {{"main level 4", 4, false}, {"main level 6", 6, false}, {"a daily challenge at level 5", 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // The hint's unlock at level 4 was seen on an earlier visit.
        engine::Prefs::Current().SetInt("PrefKey_PowerupUnlockShown_Solve", 1);
        if (c.dailyChallenge) {
            ASSERT_TRUE(GetEngine().GetScenes().LoadScene(app::kBootScene));
            Progress().SetLevelNumber(c.level, false);
            ASSERT_TRUE(StepUntil([&] { return Loader().LobbyScene() && !Loading().AnyActive(); }, 900));
            // A fixed day: the challenge of a day is its own level, and this one is won by right drops in a few moves.
            ASSERT_TRUE(Global().Resolve<GameService>().LaunchDailyChallenge(engine::DateTime(2026, 12, 29)));
            ASSERT_TRUE(StepUntil([&] { return Ready(); }, 900));
            ASSERT_EQ(State()->Mode, GameplayMode::DailyChallenge);
        } else {
            Launch(c.level);
        }
        if (HasFatalFailure()) return;
        for (int pass = 0; pass < 10 && State() && State()->LevelState != GameplayState::Finished; ++pass) SolveSublevel();
        ASSERT_TRUE(State() && State()->LevelState == GameplayState::Finished);
        Step(120);
        EXPECT_EQ(Launched(), 0);
    }
}

}  // namespace
