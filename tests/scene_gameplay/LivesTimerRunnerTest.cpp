/*
 * Checks the counting of lives and time on their own, then through the runner that turns each
 * result into shown values and a lost level, and last the sizing of a timer from its level. The
 * life and time holders return an operation with a result and the values after it. Tests either
 * pass that operation to the runner by hand or start the runner's tick and step frames at 60 a
 * second. The timer lives inside the held game state, so replacing or dropping the state also ends
 * the timer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/GameDataHolder.h"
#include "app/TestScenes.h"
#include "app/GameState.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "level/build/LevelBuildFixture.h"
#include "level/model/Level.h"
#include "scene_gameplay/GameplayRunner.h"
#include "scene_gameplay/LifeHolder.h"
#include "scene_gameplay/TimeHolder.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;
using TimeResult = TimeHolder::TimeResult;

namespace {

// The removal that reaches zero already reports OutOfLifes: 3 gives Removed with 2 left, and 1
// gives OutOfLifes with 0. A revive from 0 then yields 5, the third constructor argument.
TEST(LifeHolderRules, ALifeGoesUntilNoneAndARevivePutsBackTheReviveLives) {
    struct Case {
        int from;
        LifeHolder::LifesResult result;
        int after;
    };
    for (Case c : {Case{3, LifeHolder::LifesResult::Removed, 2}, {1, LifeHolder::LifesResult::OutOfLifes, 0}}) {
        LifeHolder lifes(LevelStatsType::Lifes, c.from, 5);
        auto op = lifes.RemoveLife();
        EXPECT_EQ(op.Result, c.result) << c.from;
        EXPECT_EQ(op.LifesAfter, c.after) << c.from;
        EXPECT_EQ(lifes.GetLifes(), c.after) << c.from;
    }
    LifeHolder lifes(LevelStatsType::Stars, 1, 5);
    lifes.RemoveLife();
    auto op = lifes.Revive();
    EXPECT_EQ(op.Result, LifeHolder::LifesResult::Added);
    EXPECT_EQ(op.LifesAfter, 5);
}

TEST(TimeHolderRules, AFreezeIsSpentBeforeTheTimeAndAddsToARunningOne) {
    TimeHolder timer(60, 30, std::nullopt);
    EXPECT_TRUE(timer.Paused) << "created paused";
    timer.FreezeTime(4);
    // A second freeze extends the first, 4 + 10 = 14 s, and becomes the new full amount. Removing
    // 7 then leaves 7 of 14, a fraction of 0.5, with the 60 s untouched.
    timer.FreezeTime(10);
    EXPECT_FLOAT_EQ(timer.FreezeTimeLeft, 14);
    auto op = timer.RemoveTime(7);
    EXPECT_EQ(op.Result, TimeResult::Freeze);
    EXPECT_FLOAT_EQ(op.FreezPct, 0.5f) << "the fraction restarted at 1 over the 14 s";
    EXPECT_FLOAT_EQ(op.Time, 60);

    // A wrong-move penalty larger than the freeze left ends the freeze and leaves the time.
    TimeHolder penalised(60, 30, std::nullopt);
    // Removing 5 from a freeze of 3 stops at zero, and the 2 s left over are dropped. The next
    // removal of 1 comes from the time itself, 60 to 59.
    penalised.FreezeTime(3);
    op = penalised.RemoveTime(5);
    EXPECT_EQ(op.Result, TimeResult::Freeze);
    EXPECT_FLOAT_EQ(op.FreezPct, 0);
    EXPECT_FLOAT_EQ(penalised.TimeLeft, 60);
    op = penalised.RemoveTime(1);
    EXPECT_EQ(op.Result, TimeResult::Tick) << "the overshoot is not carried over";
    EXPECT_FLOAT_EQ(op.Time, 59);
}

// The runner over a held state with a bare level, and what it leaves on screen.
class GameplayRunnerTest : public testsupport::GameEngineFixture {
protected:
    GameplayRunnerTest() {
        holder.State = std::make_shared<GameState>();
        holder.State->CurrentBaseLevel = &level;
        // A win adds 100 and a loss adds 1, so one number tells both outcome and count: 1 is a
        // single loss, 2 would be a repeated one.
        level.CompletedCallback.Add(scope, [this](BaseLevel&, bool win) { completions += win ? 100 : 1; });
    }
    // The reference points into the optional of the current state. Another call, or a new state in
    // the holder, makes an earlier reference invalid.
    TimeHolder& Timer(int seconds, int reviveSeconds = 30) {
        holder.State->Timer.emplace(seconds, reviveSeconds, std::nullopt);
        return *holder.State->Timer;
    }

    engine::Lifetime scope;
    GameDataHolder holder;
    Level& level = engine::SceneObject::Create("Level").AddComponent<Level>();
    // Declared after the holder and the lifetime it is built from, so it is also destroyed before
    // them. Its second argument is null here, and the tests read the outcome from GetShown.
    GameplayRunner runner{holder, nullptr, scope};
    int completions = 0;
};

TEST_F(GameplayRunnerTest, ATimerNotSizedLogsAndChangesNothing) {
    // Zero seconds means the timer has not been given a length yet.
    TimeHolder& timer = Timer(0);
    engine::LogCapture log;
    // The error is expected, so the console is silenced around the call while the capture still
    // records it.
    engine::Log::SetConsoleEnabled(false);
    auto op = timer.RemoveTime(1);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(op.Result, TimeResult::NotInitialized);
    EXPECT_TRUE(log.Contains("TimeHolder not Initialized, but trying to Tick"));
    // Even this result may be handed to the runner, which must neither show danger nor complete
    // the level.
    runner.HandleTimeOperation(op);
    EXPECT_FLOAT_EQ(runner.GetShown().Timer, 0);
    EXPECT_FALSE(runner.GetShown().Danger);
    EXPECT_EQ(completions, 0);
}

TEST_F(GameplayRunnerTest, RunningOutOfTimeLosesTheLevelOnceAndARevivePutsTheSecondsBack) {
    TimeHolder& timer = Timer(1, 20);
    // Removing 1.5 from 1 s stops at 0 instead of going to -0.5.
    auto op = timer.RemoveTime(1.5f);
    EXPECT_EQ(op.Result, TimeResult::OutOfTime);
    EXPECT_FLOAT_EQ(op.Time, 0);
    EXPECT_FLOAT_EQ(timer.TimeLeft, 0);
    runner.HandleTimeOperation(op);
    // One more frame's worth at zero gives the runner a second operation, which must not complete
    // the level again.
    runner.HandleTimeOperation(timer.RemoveTime(1.f / 60));
    EXPECT_EQ(completions, 1) << "lost once; the level ignores the rest";
    EXPECT_FALSE(runner.GetShown().Danger);

    timer.SetPause(true);
    // The completed mark is cleared before the revive, so the level can be lost again later. The
    // revive itself adds 20 to 0 and leaves the pause as it was.
    level.ResetCompletion();
    runner.HandleTimeOperation(timer.Revive());
    EXPECT_FLOAT_EQ(timer.TimeLeft, 20);
    EXPECT_TRUE(timer.Paused) << "until the next drop";
    EXPECT_FLOAT_EQ(runner.GetShown().Timer, 20);
}

TEST_F(GameplayRunnerTest, TheDangerLookIsOnBelowFifteenSeconds) {
    TimeHolder& timer = Timer(60);
    // Set directly to sit just above the limit: 15.2 - 0.1 = 15.1 shows no danger, and a further
    // 0.2 gives 14.9, which does. The default revive adds 30 to what is left, giving 44.9.
    timer.TimeLeft = 15.2f;
    runner.HandleTimeOperation(timer.RemoveTime(0.1f));
    EXPECT_FALSE(runner.GetShown().Danger);
    runner.HandleTimeOperation(timer.RemoveTime(0.2f));
    EXPECT_TRUE(runner.GetShown().Danger) << "at 14.9 s";
    runner.HandleTimeOperation(timer.Revive());
    EXPECT_FALSE(runner.GetShown().Danger) << "44.9 s after a revive";
    EXPECT_NEAR(runner.GetShown().Timer, 44.9f, 1e-4);
}

// With 2 lives the first removal only updates the number shown, and the second reaches 0 and loses
// the level once.
TEST_F(GameplayRunnerTest, RunningOutOfLivesLosesTheLevel) {
    holder.State->Lifes.emplace(LevelStatsType::Lifes, 2, 3);
    runner.HandleLifeOperation(holder.State->Lifes->RemoveLife());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(runner.GetShown().Lifes, 1);
    runner.HandleLifeOperation(holder.State->Lifes->RemoveLife());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(runner.GetShown().Lifes, 0);
}

TEST_F(GameplayRunnerTest, TheTickStartsPausedRunsEachFrameAndEndsWithTheWinOrTheLeftLevel) {
    struct Case {
        const char* what;
        void (*end)(GameDataHolder&);
    };
    const Case cases[] = {
        {"won", [](GameDataHolder& h) { h.State->LevelState = GameplayState::Finished; }},
        {"left", [](GameDataHolder& h) { h.State.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        holder.State = std::make_shared<GameState>();
        holder.State->CurrentBaseLevel = &level;
        TimeHolder& timer = Timer(60);
        // The tick's first pass runs before StartGame returns. The timer is still paused, so no
        // time is taken.
        auto run = runner.StartGame();
        EXPECT_FALSE(run.IsDone()) << "the first pass ran inside the call, while paused";
        EXPECT_FLOAT_EQ(timer.TimeLeft, 60);
        Step();
        EXPECT_FLOAT_EQ(timer.TimeLeft, 60);
        timer.SetPause(false);
        // 30 frames at 60 a second take half a second, 60 to 59.5.
        Step(30);
        EXPECT_NEAR(timer.TimeLeft, 59.5f, 1e-3);
        EXPECT_NEAR(runner.GetShown().Timer, 59.5f, 1e-3);
        // The "left" case destroys the state and the timer with it, so after this only the task
        // may be looked at, not the timer reference.
        c.end(holder);
        Step();
        EXPECT_TRUE(run.IsDone());
    }
    holder.State = std::make_shared<GameState>();
    EXPECT_TRUE(runner.StartGame().IsDone()) << "no timer: done at once";
}

TEST_F(GameplayRunnerTest, ALossDoesNotEndTheTick) {
    TimeHolder& timer = Timer(1);
    timer.SetPause(false);
    auto run = runner.StartGame();
    // 70 frames are about 1.17 s against a timer of 1 s, so the tick runs on for several frames at
    // zero and must still count one loss.
    Step(70);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(run.IsDone());
    level.ResetCompletion();
    timer.Revive();
    EXPECT_FLOAT_EQ(timer.TimeLeft, 30);
    Step(60);
    EXPECT_NEAR(timer.TimeLeft, 29, 1e-3) << "the same tick goes on after the revive";
}

// The runner as the gameplay scene's scope makes it.
class RunnerInSceneTest : public testsupport::GameEngineFixture {
protected:
    void SetUp() override { apptest::RegisterTestScenes(GetEngine().GetRegistry()); }
};

TEST_F(RunnerInSceneTest, TheTickEndsWithTheGameplaySceneEvenWhileTheStateIsStillHeld) {
    // The holder comes from the boot scope, so the state and its timer survive the unloading of
    // the gameplay scene.
    engine::di::LifetimeScope* global = apptest::LoadTestScene("TestBoot");
    engine::di::LifetimeScope* gameplay = apptest::LoadTestScene("TestGameplay");
    ASSERT_TRUE(global && gameplay);
    GameDataHolder& holder = global->Resolve<GameDataHolder>();
    holder.State = std::make_shared<GameState>();
    TimeHolder& timer = holder.State->Timer.emplace(60, 30, std::nullopt);
    timer.SetPause(false);
    // The task is let go, so the test keeps nothing that could stop the tick; only the end of the
    // scene can.
    gameplay->Resolve<GameplayRunner>().StartGame().Forget();
    Step(30);
    EXPECT_LT(timer.TimeLeft, 60);

    engine::SceneManager::Current().UnloadSceneAsync("TestGameplay");
    // The unload is asynchronous, so a frame has to pass before the scene is gone.
    Step();
    ASSERT_EQ(engine::SceneManager::Current().FindScene("TestGameplay"), nullptr);
    const float left = timer.TimeLeft;
    Step(30);
    EXPECT_FLOAT_EQ(timer.TimeLeft, left) << "no tick outlives the runner";
    holder.State.reset();
}

// Sizing a timer from its level once the level is set up.
class TimerSizingTest : public buildtest::LevelBuildFixture {
protected:
    GameDataHolder holder;
    engine::Lifetime scope;
};

TEST_F(TimerSizingTest, AGeneratedLevelIsSizedFromItsOpenSlotsAndAllItsCluesOtherwiseFromItsOwnDuration) {
    Level& level = Build();
    const int open = static_cast<int>(level.GetPuttableSlots().size());
    ASSERT_EQ(open, 8);
    // 8 open slots at 6 s and the 7 clues of all three sublevels at 4 s: 76 s, rounded up to 80 s.
    TimeHolder generated(0, 30, GenerationStats{1, 6, 4});
    generated.Initialize(level);
    EXPECT_EQ(generated.GetLevelTime(), 80);
    EXPECT_FLOAT_EQ(generated.TimeLeft, 80);
    EXPECT_EQ(TimeHolder::CalculateDuration(6, 0, level), 50) << "48 s for the slots alone";
    // The same sum from plain counts: 7 slots at 6 s and 9 clues at 4 s make 42 + 36 = 78.
    EXPECT_EQ(TimeGeneration::CalculateDuration(6, 4, 7, 9), 80) << "78 rounded up";

    level.SetLevelDuration(45);
    TimeHolder own(0, 30, std::nullopt);
    own.Initialize(level);
    EXPECT_EQ(own.GetLevelTime(), 45);
    own.Initialize(level);
    // The level's own duration is 45 by now, yet the generated timer keeps its 80.
    generated.Initialize(level);
    EXPECT_EQ(generated.GetLevelTime(), 80) << "sized once";
}

// With a level duration of zero and no generation figures there is nothing to size the timer from.
// Initialize logs the one error, and the runner's task finishes, so two seconds of unpaused frames
// add no further errors and do not lose the level.
TEST_F(TimerSizingTest, ALevelWithoutTimeIsLoggedOnceAndPlaysWithoutAClock) {
    Level& level = Build();
    level.SetLevelDuration(0);
    holder.State = std::make_shared<GameState>();
    holder.State->CurrentBaseLevel = &level;
    holder.State->Timer.emplace(0, 30, std::nullopt);
    TimeHolder& timer = *holder.State->Timer;
    engine::LogCapture log;
    engine::Log::SetConsoleEnabled(false);
    timer.Initialize(level);
    GameplayRunner runner(holder, nullptr, scope);
    auto run = runner.StartGame();
    timer.SetPause(false);
    Step(120);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "one line, not one a frame";
    EXPECT_TRUE(log.Contains("[TimeHolder]"));
    EXPECT_TRUE(run.IsDone());
    EXPECT_FALSE(level.IsCompleted);
}

}  // namespace
