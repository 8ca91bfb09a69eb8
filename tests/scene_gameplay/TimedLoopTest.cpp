/*
 * Plays levels with a countdown through the regular game loop, by dragging cards and stepping the
 * engine. The generated-time tests first write an altered configuration and restart, then launch
 * level 1; the hard level test uses the shipped configuration. Checks compare the level state's
 * timer with the header, the windows that open and the reported events.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "RegularLoopFixture.h"
#include "analytics/AnalyticService.h"
#include "engine/Log.h"
#include "game/ProgressionMode.h"
#include "game/progress/ProgressNodeType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/CountdownTimer.h"
#include "scene_gameplay/GameplayRunner.h"
#include "scene_gameplay/HardLevelWindow.h"
#include "scene_gameplay/IngameHeaderArea.h"
#include "scene_gameplay/LevelStatsView.h"
#include "gameplay/modes/GameplayTimerBox.h"
#include "scene_gameplay/ReviveWindow.h"
#include "scene_gameplay/TimeHolder.h"
#include "scene_gameplay/VictoryWindow.h"
#include "support/FileText.h"

using namespace kinloom;

namespace {

// Level 1 in the generated-time progression: ten seconds a card, and wrong moves costing `wrongMoveSeconds`
// (0 keeps the lives, the timer runs beside them).
class TimedLoopTest : public looptest::RegularLoopTest {
protected:
    // Edits the first experiment and time generation records of the shipped configuration, writes
    // the copy to the test's folder and restarts so that it is loaded. It must therefore come
    // before Launch.
    void UseTimedConfig(int wrongMoveSeconds) {
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
        doc["models"]["ExperimentConfigs"][0]["ProgressionType"] = static_cast<int>(ProgressionMode::GeneratedTime);
        engine::Json& generation = doc["models"]["TimeGenConfig"][0];
        generation["WrongMoveSeconds"] = wrongMoveSeconds;
        // The field holds JSON as text inside the JSON document, so it is assigned as a string and
        // not as an array.
        generation["TimeGenerationJson"] = R"([{"Level": 1, "PerPerson": 10, "PerClue": 0}])";
        testsupport::WriteFile(dir / "game_config.json", doc.dump());
        Restart();
    }
    // Valid only after a level with a timer has been launched, because the pointer is dereferenced
    // unchecked.
    TimeHolder& Timer() { return *State()->Timer; }
    const GameplayRunner::Shown& Shown() { return Scope()->Resolve<GameplayRunner>().GetShown(); }
};

TEST_F(TimedLoopTest, TheTimerWaitsForTheFirstDropAndAWrongDropCostsSecondsOrFreezeTime) {
    UseTimedConfig(5);
    Launch(1);
    ASSERT_TRUE(State()->Timer);
    EXPECT_FALSE(State()->Lifes) << "wrong moves cost seconds, not lives";
    const float full = static_cast<float>(Timer().GetLevelTime());
    // With 5 seconds or fewer, the first penalty would use up the whole clock.
    ASSERT_GT(full, 5);
    Step(120);
    EXPECT_FLOAT_EQ(Timer().TimeLeft, full) << "the entrance and the wait before the first drop cost no time";

    DragWrong(0);
    EXPECT_EQ(State()->LevelState, GameplayState::Playing);
    // The tolerance leaves room for the little time that runs during the drop itself.
    EXPECT_NEAR(Timer().TimeLeft, full - 5, 0.2f);
    EXPECT_NEAR(Shown().Timer, Timer().TimeLeft, 0.2f) << "the header follows";
    Step(60);

    // A freeze of 20 seconds less the 5 second penalty leaves 15, and 15 of 20 fills 0.75 of the
    // bar.
    Timer().FreezeTime(20);
    const float frozenAt = Timer().TimeLeft;
    DragWrong(0);
    EXPECT_FLOAT_EQ(Timer().TimeLeft, frozenAt) << "while a freeze runs the penalty comes off the freeze";
    EXPECT_NEAR(Timer().FreezeTimeLeft, 15, 0.2f);
    EXPECT_NEAR(Shown().Freeze, 0.75f, 0.02f) << "only the freeze bar moves";
}

TEST_F(TimedLoopTest, TimeRunningOutWithLivesLeftOffersTheTimeReviveAndReportsOutOfTime) {
    UseTimedConfig(0);
    Launch(1);
    ASSERT_TRUE(State()->Timer);
    ASSERT_TRUE(State()->Lifes);
    RecordingClient recorder;
    Global().Resolve<AnalyticService>().AddClient(&recorder);
    DragWrong();
    EXPECT_EQ(State()->Lifes->GetLifes(), 2) << "without wrong-move seconds a wrong drop costs a life";
    // Cuts the clock short so that it runs out within a few steps, while lives are still left.
    Timer().TimeLeft = 0.05f;
    auto* revive = Root().ReviveWindow();
    ASSERT_TRUE(StepUntil([&] { return revive->IsOpen(); }, 300));
    EXPECT_EQ(revive->Get()->GetReviveType(), ReviveType::Time);
    const AnalyticEvent* fail = recorder.Last("LevelFail");
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(fail->params.value("failReason", ""), "out_of_time");
}

// The level's win is certain once its last card is dropped right: the clock reaching 0 during the placement
// animation must not turn it into a loss.
TEST_F(TimedLoopTest, TheLastPlacementWinsWhenTheTimerRunsOutDuringItsAnimation) {
    UseTimedConfig(5);
    Launch(1);
    // Each correct drop takes a card out of the drawer, so the loop ends with one card still to
    // place.
    while (Tray().DrawerPersons().size() > 1) {
        Person& card = *Tray().DrawerPersons().front();
        Drag(card, *SlotOf(card.ID()));
    }
    Person& last = *Tray().DrawerPersons().front();
    // The 0 asks for no steps after the drop, so the placement is still under way when the clock
    // is cut on the next line.
    Drag(last, *SlotOf(last.ID()), 0);
    Timer().TimeLeft = 0.05f;
    auto* victory = Root().Victory();
    // Waits for either outcome, so a loss ends the wait too and is then reported by the checks
    // below.
    ASSERT_TRUE(StepUntil([&] { return victory->IsOpen() || Root().ReviveWindow()->IsOpen(); }, 300));
    EXPECT_TRUE(victory->IsOpen());
    EXPECT_FALSE(Root().ReviveWindow()->IsOpen());
    EXPECT_EQ(State()->LevelState, GameplayState::Finished);
    EXPECT_EQ(Progress().LevelNumber(), 2);
}

// A hard node in the shipped progression: its timer counts down from the level's own duration, which comes
// with the level's record, and the header shows it.
TEST_F(TimedLoopTest, AHardLevelCountsDownFromTheDurationOfItsRecord) {
    // Doubles as the guard that lets the callback read and close the intro only once.
    std::optional<std::string> introText;
    engine::LogCapture log;
    // The intro holds the start of play until it is closed.
    Launch(30, [&] {
        // The callback also runs while the level is loading, when there may be no game scene or
        // open window yet.
        auto* intro = Loader().GameScene() ? Root().HardLevel() : nullptr;
        HardLevelWindow* window = intro && intro->IsOpen() ? intro->Get() : nullptr;
        if (!window || introText) return;
        introText = window->Timer()->_timeText->GetText();
        window->_button->onClick.Invoke();
    });
    // A fatal assertion inside Launch returns only from Launch, so the test has to stop itself
    // before it uses the state.
    if (HasFatalFailure()) return;
    ASSERT_EQ(State()->LevelData.NodeType, ProgressNodeType::Hard);
    ASSERT_TRUE(State()->Timer);
    EXPECT_EQ(Timer().GetLevelTime(), 120);
    EXPECT_EQ(Lvl().LevelDuration(), 120);
    // 120 seconds reads as 2:00 in the intro, and the header must still show the same: closing the
    // intro costs no time.
    EXPECT_EQ(introText.value_or("no intro"), "2:00");
    EXPECT_EQ(Root().IngameHeader().Get()->levelStatsView->timerBox->Timer()->_timeText->GetText(), "2:00");
    EXPECT_EQ(log.Count("gives its timer no time"), 0);
}

}  // namespace
