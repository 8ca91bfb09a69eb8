/*
 * Plays whole sessions in the generated-time group with taps and drags, from arrival through a win
 * or two losses, and then reads the event logs the session wrote. Setup writes a configuration for
 * the run, Enter brings the run to a playable level from wherever it arrives, and the run then
 * supplies right or wrong moves. Quit comes before the logs are read. Each case has its own folder
 * and configuration file, so its log lines are not mixed with those of another.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Json.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "game/ProgressionMode.h"
#include "game/progress/GameProgressManager.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/Countdowner.h"
#include "gameplay/FailResultView.h"
#include "gameplay/GameplayBooter.h"
#include "gameplay/ReviveService.h"
#include "gameplay/WinResultView.h"
#include "gameplay/modes/GameplayLifeTimeManager.h"
#include "level/model/Level.h"
#include "menu/HomePlayButton.h"
#include "menu/MainMenuManager.h"
#include "support/FileText.h"
#include "support/FindActive.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;

namespace {

// Shared by the runs, so they start from the same seed.
constexpr uint64_t kSeed = 20261231;

template <class T>
T* FindIn(menutest::OldRoadRun& run) {
    return run.GetEngine().GetWorld().FindFirstObjectOfType<T>(true);
}

// Null while the group is not active in the scene, which Enter uses to tell a level from the home
// tab.
GameplayLifeTimeManager* LifeTimeLoop(menutest::OldRoadRun& run) {
    return testsupport::FindActive<GameplayLifeTimeManager>(run.GetEngine().GetWorld());
}

// Polled while scenes change, so menu and manager may still be null. The scene's name alone is not
// enough: the menu must also have finished its start-up.
bool OnTheHomeTab(menutest::OldRoadRun& run) {
    auto* menu = FindIn<MainMenuManager>(run);
    GameManager* gm = GameManager::Current();
    return run.ActiveScene() == "MainMenuScene" && menu && menu->IsStartUpDone() && gm && gm->MenuReady;
}

// Half-faded offers do not count, so a wait on this ends when the offer can really be used.
bool Up(const BaseReviveView& view) { return view.TakesInput() && view.GroupAlpha() > 0.99f; }

// A new player of the generated-time progression, by a --config that sets it, on the shipped levels: the home
// tab's Play (or the boot, for a first level) opens the current level in the generated-time group.
class LifeTimeRoadTest : public ::testing::Test {
protected:
    // `name` keeps the files of several cases apart in the shared directory. The progression is
    // stored as the number of its enum value.
    std::filesystem::path Setup(const std::string& name, int wrongMoveSeconds) {
        const auto config = dir / (name + ".json");
        menutest::WriteOldGenerationConfig(config);
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(config));
        doc["models"]["ExperimentConfigs"][0]["ProgressionType"] = static_cast<int>(ProgressionMode::GeneratedTime);
        doc["models"]["TimeGenConfig"][0]["WrongMoveSeconds"] = wrongMoveSeconds;
        testsupport::WriteFile(config, doc.dump());
        return config;
    }
    // Serves both the start of a run and the return after a win. It accepts either arrival, the
    // home tab or a level opened by the boot, and taps Play in the first case.
    static void Enter(menutest::OldRoadRun& run) {
        ASSERT_TRUE(run.StepUntil([&] { return OnTheHomeTab(run) || (LifeTimeLoop(run) && LifeTimeLoop(run)->CurrentLevel()); }, 60 * 30))
            << run.ActiveScene();
        if (OnTheHomeTab(run)) {
            // Offers are closed before Play is tapped, so that the tap is not spent on one of
            // them.
            ASSERT_TRUE(testsupport::CloseArrivalOffers(run, 60));
            run.Tap(run.ScreenOf(FindIn<HomePlayButton>(run)->_button));
        }
        ASSERT_TRUE(run.StepUntilPlayable()) << run.ActiveScene();
        ASSERT_NE(LifeTimeLoop(run), nullptr) << "the generated-time group plays it";
        EXPECT_EQ(FindIn<GameplayBooter>(run)->ChosenGroup(), GameplayBooter::Group::GeneratedTime);
    }
    testsupport::TempDir dir;
};

TEST_F(LifeTimeRoadTest, LevelsAreWonByDragsUnderBothRules) {
    for (const int wrongMoveSeconds : {5, 0}) {
        SCOPED_TRACE(wrongMoveSeconds);
        const std::string name = "win_" + std::to_string(wrongMoveSeconds);
        // Setup is evaluated as an argument, so the configuration file exists before the run
        // starts.
        menutest::OldRoadRun run(dir / name, Setup(name, wrongMoveSeconds), "720x1280", kSeed);
        Enter(run);
        GameplayLifeTimeManager* loop = LifeTimeLoop(run);
        // Taken before the win, since the number moves on and the log checks below need the level
        // that was played.
        const int played = GameManager::Current()->ProgressManager()->LevelNumber();
        // One wrong drop under either rule, then the right ones.
        EXPECT_TRUE(run.Play(run.NextMove(false)));
        EXPECT_TRUE(loop->IsCountdownStarted());
        // The same wrong drop leaves all three hearts under the seconds rule and two under the
        // hearts rule.
        if (wrongMoveSeconds > 0) EXPECT_EQ(run.PlayableLevel()->LifeCount(), 3);
        else EXPECT_EQ(run.PlayableLevel()->LifeCount(), 2);
        auto* win = loop->_winResultView.Get();
        // A move that could not be played gives the board 30 steps before the next try. The limit
        // of 100 ends a level that gets stuck, and the wait after the loop then reports it.
        for (int moves = 0; moves < 100 && !win->IsButtonShown(win->_actionButton); ++moves)
            if (!run.Play(run.NextMove(true), 60)) run.Step(30);
        ASSERT_TRUE(run.StepUntil([&] { return win->IsButtonShown(win->_actionButton); }, 60 * 20)) << "won";
        // `loop` and `win` belong to the scene this tap leaves, so they are not used after it.
        run.Tap(run.ScreenOf(win->_actionButton));
        ASSERT_TRUE(run.StepUntil([&] { return OnTheHomeTab(run); }, 60 * 20));
        EXPECT_EQ(GameManager::Current()->ProgressManager()->LevelNumber(), played + 1);
        // The home tab's Play opens the next one in the group too.
        Enter(run);
        run.Quit();
        const std::string level = std::to_string(played);
        // The closing quote after the level number is part of each pattern: for level 1 it matches
        // main_1 but not main_12.
        EXPECT_TRUE(menutest::InOrder(dir / name, "mobile.jsonl",
                                      {R"("level_start","parameters":{"level":"main_)" + level + R"(","level_name":"main")",
                                       R"("complete_sublevel","parameters":{"level":"main_)" + level + R"(")",
                                       R"("level_complete","parameters":{"level":"main_)" + level + R"(","level_name":"main")"}));
    }
}

// Lost to the clock under both rules and to the hearts under the hearts rule: revived once for coins, lost
// again and declined.
TEST_F(LifeTimeRoadTest, LossesAreRevivedOnceThenDeclined) {
    // `byHearts` needs a setting of 0, because with seconds as the penalty a wrong drop takes no
    // heart.
    struct Case {
        const char* name;
        int wrongMoveSeconds;
        bool byHearts;
    };
    const Case cases[] = {{"clock_seconds", 5, false}, {"clock_hearts", 0, false}, {"hearts", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        menutest::OldRoadRun run(dir / c.name, Setup(c.name, c.wrongMoveSeconds), "720x1280", kSeed);
        Enter(run);
        GameplayLifeTimeManager* loop = LifeTimeLoop(run);
        const int played = GameManager::Current()->ProgressManager()->LevelNumber();
        // Runs twice per case, so it sets coins and hearts or clock afresh, whatever the revive
        // gave back.
        auto lose = [&] {
            // Enough coins for the offer's coin button.
            GameManager::Current()->CurrencyManager()->SetHardCurrency(ReviveService::GetReviveCost(), true);
            if (c.byHearts) {
                run.PlayableLevel()->SetLife(1);
                run.Step(30);
            } else {
                // The rest of the clock at once, then it runs out by itself.
                loop->_countdowner->SetTimeLeft(2);
            }
            // A clock loss uses a right move, which starts the waiting clock without a penalty and
            // lets the 2 seconds run out. A hearts loss uses a wrong one on the last heart.
            ASSERT_TRUE(run.Play(run.NextMove(!c.byHearts)));
            BaseReviveView& offer = c.byHearts ? *loop->_reviveLifeView : *loop->_reviveTimeView;
            ASSERT_TRUE(run.StepUntil([&] { return Up(offer); }, 60 * 10)) << "lost";
            // Its buttons come in.
            run.Step(150);
        };
        lose();
        BaseReviveView& offer = c.byHearts ? *loop->_reviveLifeView : *loop->_reviveTimeView;
        ASSERT_TRUE(offer.IsCoinsButtonShown()) << static_cast<int>(offer.GetButtonState());
        ASSERT_TRUE(run.TapWhenShown(offer._coinsButton));
        // The wait for the offer to fade matters for the second loss: an offer still up from the
        // first would satisfy its check too early.
        ASSERT_TRUE(run.StepUntil([&] { return run.PlayableLevel() && !run.PlayableLevel()->IsCompleted && offer.GroupAlpha() < 0.01f; }, 60 * 5))
            << "revived";
        lose();
        run.Tap(run.ScreenOf(offer.IsCancelUseEnergy() ? offer._cancelEnergyButton : offer._cancelButton));
        auto& fail = *loop->_failResultView;
        ASSERT_TRUE(run.StepUntil([&] { return fail.ButtonsShown(); }, 60 * 20)) << "the fail view";
        EXPECT_EQ(fail._timeTitle->IsActiveSelf(), !c.byHearts);
        run.Quit();
        const std::string level = std::to_string(played);
        const std::string reason = c.byHearts ? "out_of_lives" : "out_of_time";
        // Stands twice in the expected order, before the revive and after it, so both losses must
        // have been logged.
        const std::string failed = R"("level_fail","parameters":{"level":"main_)" + level + R"(")";
        EXPECT_TRUE(menutest::InOrder(dir / c.name, "mobile.jsonl",
                                      {R"("level_start","parameters":{"level":"main_)" + level + R"(","level_name":"main")", failed,
                                       R"("revive","parameters":{"level":"main_)" + level + R"(","spend_coin")", failed,
                                       R"("decline_revive","parameters":{"level":"main_)" + level + R"(")"}));
        // The reason goes to a separate log, and it must name what this case ran out of.
        EXPECT_TRUE(menutest::InOrder(dir / c.name, "publisher.jsonl", {R"("fail_reason":")" + reason}));
    }
}

}  // namespace
