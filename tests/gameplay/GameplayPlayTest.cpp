/*
 * Plays levels in the loaded gameplay scene by dragging cards, and checks what drops do to hearts,
 * sounds, clues, camera, coins and reported events. A test starts the core, may replace the level
 * table, and then opens the scene; that order matters, because the table is written through the
 * running core and the scene loads whatever level is current. Opening also sets the manager that
 * the level accessor dereferences. From there drags change the level, frames are stepped so that
 * animations finish, and the outcome is read from the level, the views and the event recorder.
 */
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/audio/Audio.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Text.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/FloatingEffect.h"
#include "gameplay/GameplaySceneFixture.h"
#include "gameplay/HintView.h"
#include "gameplay/LifeView.h"
#include "gameplay/WinResultView.h"
#include "game/GameCurrencyManager.h"
#include "sdk/analytics/AnalyticsSdks.h"
#include "sdk/core/EventLog.h"

using namespace kinloom;
using gameplaytest::GameplaySceneTest;

namespace {

// Matches the exact clip id against what has been recorded since the last clear, so a caller
// clears the record just before the drop whose sound it wants to prove.
bool Played(const std::string& clip) {
    for (const auto& p : engine::Audio::Current().Played())
        if (p.id == clip) return true;
    return false;
}

TEST_F(GameplaySceneTest, APlayOfTwoSublevelsJudgesEveryDropAndWinsOnce) {
    StartCore();
    UseLevel(gameplaytest::AssetOf(gameplaytest::kTwoSublevels));
    Open();
    ASSERT_EQ(Lvl().LifeCount(), 3);
    Sublevel& first = *Lvl().ActiveSublevel();
    auto* hints = Find<HintView>();
    ASSERT_EQ(hints->RowCount(), static_cast<int>(first.Hints().size()));

    // A wrong drop: one heart, the card flies home, the life-minus effect floats.
    Person& refused = *Tray().DrawerPersons().front();
    engine::Audio::Current().ClearPlayed();
    DragWrong(10);
    EXPECT_EQ(GetEngine().GetWorld().FindObjectsOfType<FloatingEffect>().size(), 1u);
    Step(60);
    EXPECT_EQ(Lvl().LifeCount(), 2);
    EXPECT_EQ(Find<LifeView>()->ShownLife(), 2);
    EXPECT_TRUE(Tray().HasPerson(refused));
    EXPECT_FALSE(refused.Slot());
    EXPECT_TRUE(Played("buzz"));
    EXPECT_EQ(GetEngine().GetWorld().FindObjectsOfType<FloatingEffect>().size(), 0u) << "the effect removes itself";

    // A right drop: placed, colliders off, its clue answered, the correct sound.
    Person& card = *Tray().DrawerPersons().front();
    PersonSlot& slot = *SlotOf(card.ID());
    engine::Audio::Current().ClearPlayed();
    Drag(card, slot);
    EXPECT_EQ(card.Slot().Get(), &slot);
    EXPECT_FALSE(card._collider->IsEnabled());
    EXPECT_FALSE(slot._collider->IsEnabled());
    EXPECT_TRUE(Played("chime"));
    // Placing on until a clue is answered: its row fades.
    while (!Tray().DrawerPersons().empty() && Tray().DrawerPersons().size() > 1) {
        // One card is left in the tray whatever happens here: with three cards at most two are
        // placed. The sublevel therefore cannot finish in this loop, and its change is still to
        // come when the camera is measured.
        bool anyAnswered = false;
        for (const auto& hint : first.Hints()) anyAnswered |= hint->IsAchieved();
        if (anyAnswered) break;
        Person& next = *Tray().DrawerPersons().front();
        Drag(next, *SlotOf(next.ID()));
    }
    // Row i shows clue i, so the same index reads the clue's state and its text.
    for (int i = 0; i < hints->RowCount(); ++i)
        if (first.Hints()[i]->IsAchieved()) {
            EXPECT_LT(hints->RowText(i)->GetColor().a, 0.5f) << "row " << i;
        }

    // The rest of the first sublevel moves the camera to the second and reports the step with the life score.
    const float sizeBefore = camera->GetOrthographicSize();
    const engine::Vec3 camBefore = camera->GetSceneObject().GetTransform().GetPosition();
    SolveSublevel();
    Step(150);
    ASSERT_NE(Lvl().ActiveSublevel().Get(), &first);
    ASSERT_EQ(Count("LevelStep"), 1);
    // The step names the sublevel just finished, counted from 1, although the second one is
    // already active.
    EXPECT_EQ(recorder.Last("LevelStep")->params["sublevelNum"], 1);
    EXPECT_EQ(recorder.Last("LevelStep")->params["score"], Lvl().GetLifeScore());
    EXPECT_TRUE(camera->GetOrthographicSize() != sizeBefore || camera->GetSceneObject().GetTransform().GetPosition() != camBefore);

    // The last right drop makes the win certain: a loss asked for now is ignored.
    const int coins = Root().CurrencyManager()->HardCurrency();
    SolveSublevel(1);
    // The win is decided here while IsWin is read only after the 400 frames, so the loss requested
    // next falls in between.
    EXPECT_TRUE(Lvl().WillWin);
    Lvl().CompleteLevel(false);
    Step(400);
    EXPECT_TRUE(Lvl().IsWin);
    EXPECT_EQ(Count("LevelFail"), 0);
    EXPECT_EQ(Count("LevelComplete"), 1);
    EXPECT_EQ(Count("LevelStep"), 2);
    auto* win = Find<WinResultView>();
    ASSERT_TRUE(win->Data().has_value());
    EXPECT_EQ(win->Data()->InitialHardCurrency, coins);
    EXPECT_EQ(Root().CurrencyManager()->HardCurrency(), coins) << "nothing is granted before the result is left";
    EXPECT_EQ(win->Data()->HardCurrencySpawnCount, Root().CurrencyManager()->GetSpawnHardCurrencyCount(win->Data()->Rewards));
    EXPECT_TRUE(StepUntil([&] { return win->IsButtonShown(win->_actionButton); }, 60 * 20));
}

TEST_F(GameplaySceneTest, OutOfLivesTheHeartsReachZeroAndTheLevelIsLostOnce) {
    StartCore();
    UseLevel(gameplaytest::AssetOf(gameplaytest::kTwoSublevels));
    Open();
    Lvl().SetLife(1);
    // With one heart left this drop already loses the level; a second subtraction would show as
    // -1.
    DragWrong();
    DragWrong();  // while the loss plays out: the count stays at 0
    Step(200);
    EXPECT_EQ(Lvl().LifeCount(), 0);
    EXPECT_EQ(Find<LifeView>()->ShownLife(), 0);
    EXPECT_TRUE(Lvl().IsCompleted);
    EXPECT_FALSE(Lvl().IsWin);
    ASSERT_EQ(Count("LevelFail"), 1);
    const auto& fail = recorder.Last("LevelFail")->params;
    EXPECT_EQ(fail["levelNum"], manager->LevelNumber());
    EXPECT_EQ(fail["sublevelNum"], 1);
    EXPECT_EQ(fail["levelMainType"], "main");
    EXPECT_EQ(fail["failReason"], "out_of_lives");
    EXPECT_GT(Find<BaseReviveView>()->GroupAlpha(), 0.99f);
}

TEST_F(GameplaySceneTest, OneSublevelWinsWithAStepThenCompleteAndNoChange) {
    StartCore();
    UseLevel(gameplaytest::AssetOf(gameplaytest::kOneSublevel));
    Open();
    SolveSublevel();
    Step(400);
    EXPECT_TRUE(Lvl().IsWin);
    std::vector<std::string> names;
    for (const auto& e : recorder.events)
        if (e.play == AnalyticEvent::Play::Level) names.push_back(e.name);
    // Comparing the whole list fixes the order and rules out a repeated or extra level event;
    // events of other kinds were filtered out above.
    EXPECT_EQ(names, (std::vector<std::string>{"LevelStart", "LevelStep", "LevelComplete"}));
}

TEST_F(GameplaySceneTest, ShippedLevelOnePlaysToAWinReportedToTheAnalyticsFiles) {
    StartCore();
    Open();
    ASSERT_EQ(manager->LevelNumber(), 1);
    // Ten is only a bound against a level that does not complete. Each round solves the active
    // sublevel and allows 150 frames for the change to the next.
    for (int i = 0; i < 10 && !Lvl().IsCompleted; ++i) {
        SolveSublevel();
        Step(150);
    }
    Step(300);
    EXPECT_TRUE(Lvl().IsWin);
    std::vector<std::string> progression;
    // A line without an op yields the empty default and is passed over, so other kinds of entries
    // do not disturb the count.
    for (const auto& line : sdk::EventLog::Current().LinesOf(sdk::analytics::GameAnalyticsSdk::kFile))
        if (line.value("op", "") == "AddProgressionEvent") progression.push_back(line["args"].dump());
    ASSERT_EQ(progression.size(), 2u);
    EXPECT_NE(progression[0].find("Start"), std::string::npos);
    EXPECT_NE(progression[1].find("Complete"), std::string::npos);
}

// The sublevel change only looks random (the order the finished cards celebrate in): it leaves the draws that
// decide levels where they were.
TEST_F(GameplaySceneTest, TheSublevelChangeDrawsNothingFromTheLevelStream) {
    StartCore();
    UseLevel(gameplaytest::AssetOf(gameplaytest::kTwoSublevels));
    Open();
    Sublevel* first = Lvl().ActiveSublevel().Get();
    // Stops with one card in the tray, so the drop that triggers the change comes after the
    // generator has been copied.
    while (Tray().DrawerPersons().size() > 1) {
        Person& next = *Tray().DrawerPersons().front();
        Drag(next, *SlotOf(next.ID()));
    }
    // A copy by value: drawing from it later does not advance the engine's generator. Equal next
    // numbers then show that nothing was drawn in between.
    engine::Random before = GetEngine().GetRandom();
    Person& last = *Tray().DrawerPersons().front();
    Drag(last, *SlotOf(last.ID()));
    Step(150);
    ASSERT_NE(Lvl().ActiveSublevel().Get(), first) << "the change ran";
    EXPECT_EQ(GetEngine().GetRandom().NextUInt(), before.NextUInt());
}

}  // namespace
