/*
 * Plays the timed level loop in a simulated gameplay scene and checks its clock: what budget it
 * gets, what starts, holds or freezes it, and what follows when it reaches zero. The scene tests
 * go through StartCore, UseTimedLevel and OpenTimed in that order, since OpenTimed loads what the
 * first two prepared and sets the `timed` pointer that Clock, Intro and Revive dereference. After
 * that they drag cards, tap buttons or set the time directly, step frames, and read the state from
 * the views, the level and the recorded events. The budget test needs no scene and calls a static
 * function.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "engine/Transform.h"
#include "game/CurrencyView.h"
#include "gameplay/HardLevelIntroView.h"
#include "gameplay/LevelView.h"
#include "gameplay/LifeView.h"
#include "gameplay/ProgressTextBar.h"
#include "gameplay/ZoomSliderView.h"
#include "gameplay/modes/TimeGameplayEntrancer.h"
#include "game/GameCurrencyManager.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/FailResultView.h"
#include "gameplay/FloatingText.h"
#include "gameplay/PowerupManager.h"
#include "gameplay/QuitLevelPopup.h"
#include "game/energy/GameEnergyManager.h"
#include "gameplay/ReviveService.h"
#include "gameplay/WinResultView.h"
#include "gameplay/modes/GameplayTimerBox.h"
#include "gameplay/modes/TimedLoopFixture.h"
#include "platform/IntAdManager.h"
#include "platform/RVAdManager.h"
#include "sdk/ads/AdMediation.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;
using gameplaytest::TimeModeLoopTest;

namespace {

// The row with the highest Level not above the played one prices the open slots and clues, and the
// sum is rounded up to a multiple of ten. Where no row can be used, the entry's own 150 s comes
// back, so a bad table never leaves a level without time.
TEST(TimedBudget, FromTheEntryOrTheGenerationTable) {
    // The two rows give clearly different sums for the same level, 53 and 10 x 7 + 10 x 6 = 130,
    // so levels 9 and 10 pin the exact switch. 130 is already a multiple of ten and must not grow
    // to 140.
    const std::string two = R"([{"Level": 1, "PerPerson": 5, "PerClue": 3}, {"Level": 10, "PerPerson": 10, "PerClue": 10}])";
    struct Case {
        const char* what;
        ProgressionMode mode;
        int level;
        std::string table;
        int expected;
    };
    // The entry lasts 150 s; the level has 7 open slots and 6 clues.
    const Case cases[] = {
        {"a timed node's own duration", ProgressionMode::Time, 4, two, 150},
        {"5 x 7 + 3 x 6 = 53, up to the next ten", ProgressionMode::GeneratedTime, 4, R"([{"Level": 1, "PerPerson": 5, "PerClue": 3}])", 60},
        {"the first row up to level 9", ProgressionMode::GeneratedTime, 9, two, 60},
        {"the second row from level 10", ProgressionMode::GeneratedTime, 10, two, 130},
        {"no row at or below the level", ProgressionMode::GeneratedTime, 4, R"([{"Level": 5, "PerPerson": 5, "PerClue": 3}])", 150},
        {"an empty table", ProgressionMode::GeneratedTime, 4, "[]", 150},
        {"no table", ProgressionMode::GeneratedTime, 4, "", 150},
        {"a table that does not parse", ProgressionMode::GeneratedTime, 4, "{not json", 150},
    };
    // The arguments after the level are the entry's seconds, the open slots, the clues and the
    // table text.
    for (const Case& c : cases)
        EXPECT_EQ(GameplayTimeManager::TimeBudget(c.mode, c.level, 150, 7, 6, c.table), c.expected) << c.what;
}

// Follows one clock through its states: standing at 90 until a card is dropped, running with a
// penalty after it, then held and released by a sublevel change.
TEST_F(TimeModeLoopTest, TheClockWaitsForTheFirstDropAndAWrongDropCostsTwoSeconds) {
    StartCore();
    UseTimedLevel(gameplaytest::kTwoSublevels, ProgressionMode::Time, ProgressNodeType::Normal, 90);
    OpenTimed();
    EXPECT_EQ(Find<GameplayBooter>()->ChosenGroup(), GameplayBooter::Group::Time);
    EXPECT_FALSE(Find<LifeView>() && Find<LifeView>()->GetSceneObject().IsActiveInHierarchy()) << "no hearts in a timed level";
    Step(120);
    EXPECT_FLOAT_EQ(Clock().TimeLeft(), 90) << "the entrance and the ready board leave the clock alone";
    EXPECT_EQ(timed->_timerBox->Timer()->_timeText->GetText(), "1:30");

    // The drop both starts the clock and costs 2 s, so the time falls from 90 to just under 88.
    // The lower bound of 87 leaves less than a second for the frames the drag takes and would
    // catch a penalty charged twice (86).
    DragWrong(10);
    EXPECT_TRUE(timed->IsCountdownStarted());
    auto texts = GetEngine().GetWorld().FindObjectsOfType<FloatingText>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->_text->GetText(), "-2s");
    EXPECT_LT(Clock().TimeLeft(), 88.f);
    EXPECT_GT(Clock().TimeLeft(), 87.f);
    EXPECT_EQ(Lvl().LifeCount(), 3) << "seconds, never a life";

    // A sublevel change holds the clock.
    SolveSublevel(0);
    ASSERT_TRUE(StepUntil([&] { return Clock().IsPaused(); }, 60 * 5));
    // Sampled only once the pause is seen, because the drops that solved the sublevel used up an
    // amount of time the test does not fix.
    const float during = Clock().TimeLeft();
    Step(30);
    EXPECT_FLOAT_EQ(Clock().TimeLeft(), during);
    ASSERT_TRUE(StepUntil([&] { return !Clock().IsPaused(); }, 60 * 10));
}

// Neither the entry nor the level has a duration: the level plays on the revive's seconds, said once in the log,
// instead of being lost the moment its clock is set.
TEST_F(TimeModeLoopTest, ALevelWithoutTimeStartsFromTheReviveSecondsAndIsLoggedOnce) {
    // The capture is opened before the core starts and outlives the retry, so the count at the end
    // covers both loads of the level.
    engine::LogCapture log;
    StartCore();
    UseTimedLevel(gameplaytest::kOneSublevel, ProgressionMode::Time, ProgressNodeType::Normal, 0);
    OpenTimed();
    EXPECT_FLOAT_EQ(Clock().TimeLeft(), 60);
    EXPECT_FALSE(Lvl().IsCompleted);
    EXPECT_EQ(Count("LevelFail"), 0);
    // Kept to tell the new level from the old one: without the comparison the wait below could end
    // on the level that is still there, with its dragger enabled.
    Level* first = &Lvl();
    timed->Retry();
    ASSERT_TRUE(StepUntil([&] { return timed->CurrentLevel() && timed->CurrentLevel() != first && Find<PersonDragger>()->IsEnabled(); }, 60 * 20));
    EXPECT_FLOAT_EQ(Clock().TimeLeft(), 60);
    EXPECT_EQ(log.Count("has no time"), 1);
}

// The penalty alone takes the clock from 2 to 0, so the loss has to come with the drop and not
// from time running on. The event must name the clock as the reason, although a wrong drop
// triggered it.
TEST_F(TimeModeLoopTest, AWrongDropWithTwoSecondsLeftLosesAtOnceOutOfTime) {
    StartCore();
    UseTimedLevel(gameplaytest::kOneSublevel, ProgressionMode::Time, ProgressNodeType::Normal, 90);
    OpenTimed();
    Clock().SetTimeLeft(2);
    DragWrong(0);
    ASSERT_TRUE(Lvl().IsCompleted);
    ASSERT_EQ(Count("LevelFail"), 1);
    EXPECT_EQ(recorder.Last("LevelFail")->params["failReason"], "out_of_time");
    EXPECT_EQ(recorder.Last("LevelFail")->params["levelMainType"], "main");
}

// The limit is inclusive: 15.01 s is still calm, 15 s is danger. A freeze suspends the danger look
// and the end of the freeze brings it back, with the remaining time unchanged throughout.
TEST_F(TimeModeLoopTest, DangerFromFifteenSecondsButNotWhileFrozen) {
    StartCore();
    UseTimedLevel(gameplaytest::kOneSublevel, ProgressionMode::Time, ProgressNodeType::Normal, 90);
    OpenTimed();
    Clock().SetTimeLeft(15.01f);
    EXPECT_FALSE(DangerOn());
    Clock().SetTimeLeft(15);
    EXPECT_TRUE(DangerOn());
    EXPECT_TRUE(timed->IsInDanger());
    Clock().SetFreezeTimeLeft(1);
    EXPECT_FALSE(DangerOn()) << "the freeze holds the time";
    EXPECT_TRUE(timed->_timerBox->_freezeDecor->IsActiveSelf());
    // No card has been dropped in this test, so the countdown is started by hand; otherwise the
    // one second of freeze would not run down.
    timed->StartCountdown();
    ASSERT_TRUE(StepUntil([&] { return Clock().FreezeTimeLeft() <= 0; }, 120));
    EXPECT_FLOAT_EQ(Clock().TimeLeft(), 15) << "the freeze time runs down first";
    EXPECT_TRUE(DangerOn());
    EXPECT_FALSE(timed->_timerBox->_freezeDecor->IsActiveSelf());
}

// The time reaching zero must not lose a level whose last correct card has already been released.
// The outcome waits for the card to settle, and then there is one win event and no fail event.
TEST_F(TimeModeLoopTest, TimeRunningOutDuringTheLastPlacementStillWins) {
    StartCore();
    UseTimedLevel(gameplaytest::kOneSublevel, ProgressionMode::Time, ProgressNodeType::Normal, 90);
    OpenTimed();
    // Each correct drop takes the front card out of the tray, which is what ends this loop with
    // one card left.
    while (Tray().DrawerPersons().size() > 1) {
        Person& card = *Tray().DrawerPersons().front();
        Drag(card, *SlotOf(card.ID()));
    }
    // Let go with three frames left: the time runs out while the card settles.
    Person& last = *Tray().DrawerPersons().front();
    // Both positions are read before the press, while the card still lies in the tray and the drag
    // has not moved it.
    const engine::Vec3 from = last.GetTransform().GetPosition(), to = SlotOf(last.ID())->GetTransform().GetPosition();
    Do(&engine::InputScript::Press, from);
    Do(&engine::InputScript::Move, from + engine::Vec3{0, 0.4f, 0});
    Do(&engine::InputScript::Move, to);
    // Set between the last move and the release: earlier, the frames of the drag itself would use
    // up the 0.05 s and the time would be out before the card is let go.
    Clock().SetTimeLeft(0.05f);
    Do(&engine::InputScript::Release, to);
    ASSERT_TRUE(StepUntil([&] { return Clock().TimeLeft() <= 0; }, 30));
    ASSERT_TRUE(StepUntil([&] { return Lvl().IsCompleted; }, 120));
    EXPECT_TRUE(Lvl().IsWin);
    EXPECT_EQ(Count("LevelFail"), 0);
    EXPECT_EQ(Count("LevelComplete"), 1);
}

// Using a freeze counts as a start, just as a drop does. The freeze seconds are spent first, so
// the level time stays at 90 until they are gone.
TEST_F(TimeModeLoopTest, AFreezeBeforeTheFirstDropStartsTheClockFreezeFirst) {
    StartCore();
    // One freeze is put in the wallet for UseFreeze to spend later in the test.
    Root().CurrencyManager()->SetFreezeCurrency(1, true);
    UseTimedLevel(gameplaytest::kOneSublevel, ProgressionMode::Time, ProgressNodeType::Normal, 90);
    OpenTimed();
    ASSERT_FALSE(timed->IsCountdownStarted());
    timed->_powerupManager->UseFreeze();
    EXPECT_TRUE(timed->IsCountdownStarted());
    Step(30);
    EXPECT_FLOAT_EQ(Clock().TimeLeft(), 90);
    EXPECT_GT(Clock().FreezeTimeLeft(), 0);
    // Waits for the first loss of level time instead of a fixed number of frames, so the test does
    // not depend on how long a freeze lasts.
    ASSERT_TRUE(StepUntil([&] { return Clock().TimeLeft() < 90; }, 60 * 30));
    EXPECT_LE(Clock().FreezeTimeLeft(), 0);
}

// A revive sets the time however far below zero it ran and waits for the next drop, also with the clock
// started at once.
TEST_F(TimeModeLoopTest, AReviveSetsTheRemoteSecondsAndWaitsForTheNextDrop) {
    struct Case {
        ProgressionMode mode;
        float seconds;
        // Cases that name no value get 45, which differs from the loop's own 60, so the result
        // shows which of the two was used. The Time mode gives 60 even with 45 configured.
        int remote = 45;
    };
    const Case cases[] = {
        {ProgressionMode::Time, 60},
        {ProgressionMode::BlendHard, 45},
        {ProgressionMode::GeneratedTime, 45},
        // A remote 0 would lose the paid revive at once: the loop keeps its own 60.
        {ProgressionMode::GeneratedTime, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SCOPED_TRACE(c.remote);
        Restart();
        // The config is written after the restart and before StartCore, so that the new core
        // starts with this case's values. Starting the count at once makes it visible that the
        // revive stops a clock that was already running.
        WriteTimeConfig([&c](engine::Json& t) {
            t["ReviveSeconds"] = c.remote;
            t["StartCountImmediately"] = true;
        });
        StartCore();
        UseTimedLevel(gameplaytest::kOneSublevel, c.mode, ProgressNodeType::Hard, 90);
        // In this mode the entrance stops at the intro card, so waiting for player input straight
        // away would time out; the card has to be tapped first.
        if (c.mode == ProgressionMode::BlendHard) {
            OpenTimed(false);
            ASSERT_TRUE(StepUntil([&] { return Intro().IsShown(); }, 60 * 10));
            Tap(Intro()._button);
            ASSERT_TRUE(StepUntil([&] { return Find<PersonDragger>()->IsEnabled(); }, 60 * 10));
        } else {
            OpenTimed();
        }
        EXPECT_TRUE(timed->IsCountdownStarted()) << "started with the level";
        LoseToTheClock();
        // Tells setting from adding: 45 s added to -50 would leave -5 and the level lost again,
        // while setting gives exactly 45.
        Clock().SetTimeLeft(-50);
        // The wallet gets exactly the price, so the coins button can pay for this one revive.
        Root().CurrencyManager()->SetHardCurrency(ReviveService::GetReviveCost(), true);
        Tap(Revive()._coinsButton);
        EXPECT_FLOAT_EQ(Clock().TimeLeft(), c.seconds);
        EXPECT_FALSE(timed->IsCountdownStarted());
        Step(60);
        EXPECT_FLOAT_EQ(Clock().TimeLeft(), c.seconds) << "waits for the next drop";
        EXPECT_FALSE(Lvl().IsCompleted);
    }
}

// Screens over the level hold the clock for as long as any of them is up, and never let it run on the win
// view or the revive offer.
TEST_F(TimeModeLoopTest, TheClockRunsOnlyWhenNoReasonToWaitIsLeft) {
    StartCore();
    // With the energy system on, the level survives the tap on the home button and the quit popup
    // is closed again. The abandon test below turns it off, and there the same button leads to the
    // menu.
    Root().EnergyManager()->SetIsUseEnergySystem(true);
    UseTimedLevel(gameplaytest::kOneSublevel, ProgressionMode::Time, ProgressNodeType::Normal, 90);
    OpenTimed();
    auto* quit = Find<QuitLevelPopup>();
    Tap(timed->_homeButton);
    Step(60);
    quit->OnCloseButtonClicked();
    Step(60);
    EXPECT_TRUE(Clock().IsPaused()) << "closing the quit popup before the first drop starts nothing";
    EXPECT_FLOAT_EQ(Clock().TimeLeft(), 90);

    DragWrong();
    ASSERT_FALSE(Clock().IsPaused());
    // The two reasons overlap on purpose: the break begins first and ends while the shop is open.
    // A single paused flag cleared by whichever ends first would let the clock run behind the
    // shop.
    timed->OnQuickBreak(true);
    timed->ShopOpen();
    timed->OnQuickBreak(false);
    EXPECT_TRUE(Clock().IsPaused()) << "the shop is still open";
    timed->ShopClose();
    EXPECT_FALSE(Clock().IsPaused());

    // A shop opened over the revive offer, and a video ending there.
    LoseToTheClock();
    const float lost = Clock().TimeLeft();
    timed->ShopOpen();
    timed->ShopClose();
    RVAdManager* rv = Root().RVAdManager();
    // The callbacks are invoked directly, a show followed by its end, so their listeners run
    // without a video being played.
    rv->GlobalShowCallback.Invoke(rv, sdk::ads::AdInfo{});
    rv->GlobalEndCallback.Invoke(rv, sdk::ads::AdInfo{});
    Step(60);
    EXPECT_FLOAT_EQ(Clock().TimeLeft(), lost) << "the lost level's clock stands";
    EXPECT_NE(timed->_timerBox->Timer()->_timeText->GetText(), "-");
}

// The blend entrance of a hard level: the time on the intro card first, the header pieces grown in and the
// card's timer flown to the box after its start button; never the hard-level banner.
TEST_F(TimeModeLoopTest, TheBlendEntranceShowsTheTimeFirstAndFliesItIntoTheBox) {
    StartCore();
    UseTimedLevel(gameplaytest::kOneSublevel, ProgressionMode::BlendHard, ProgressNodeType::Hard, 150);
    OpenTimed(false);
    auto* entrancer = dynamic_cast<TimeGameplayEntrancer*>(timed->_entrancer.Get());
    ASSERT_NE(entrancer, nullptr);
    auto* banner = Find<HardLevelIntroView>();
    engine::Transform* grown[] = {&timed->_homeButton->GetTransform(), &timed->_levelView->GetTransform(),
                                  &timed->_progressBar->GetTransform(), &timed->_hardCurrencyView->GetTransform()};
    // Checked before the card appears: the pieces start at scale 0 here and must be back at
    // exactly 1 once the player has input.
    for (auto* t : grown) EXPECT_FLOAT_EQ(t->GetLocalScale().x, 0);
    EXPECT_FALSE(timed->_timerBox->GetSceneObject().IsActiveSelf()) << "the box waits for the flying timer";
    EXPECT_FALSE(timed->_levelView->GetSceneObject().IsActiveSelf()) << "the placed-persons bar instead of the header";
    EXPECT_TRUE(timed->_progressBar->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(timed->_progressBar->Text(), "0 / " + std::to_string(Lvl().InitEmptySlotCount()));

    float bannerAlpha = 0;
    ASSERT_TRUE(StepUntil([&] { return Intro().IsShown(); }, 60 * 10));
    // Five seconds of frames, enough to show that the card does not go away by itself.
    Step(300);
    EXPECT_TRUE(Intro().IsShown()) << "it waits for its start button";
    EXPECT_FALSE(Find<PersonDragger>()->IsEnabled());
    EXPECT_EQ(Intro().Timer()->_timeText->GetText(), "2:30");
    Tap(Intro()._button);
    // The banner's alpha is sampled on every frame and its peak kept, because a banner that faded
    // in and out again would read 0 at the end.
    ASSERT_TRUE(StepUntil([&] {
        bannerAlpha = std::max(bannerAlpha, banner->GroupAlpha());
        return Find<PersonDragger>()->IsEnabled();
    }, 60 * 10));
    EXPECT_EQ(bannerAlpha, 0) << "no banner in the blend entrance, even for a hard level";
    for (auto* t : grown) EXPECT_FLOAT_EQ(t->GetLocalScale().x, 1);
    EXPECT_TRUE(timed->_timerBox->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(entrancer->_dummyTimer->GetSceneObject().IsActiveSelf());
    // The flying timer is switched off by now but keeps its last position, which must match the
    // real timer's in x and y, or the swap between them would show as a jump.
    const engine::Vec3 landed = entrancer->_dummyTimer->GetTransform().GetPosition();
    const engine::Vec3 real = entrancer->_realTimer->GetTransform().GetPosition();
    EXPECT_NEAR(landed.x, real.x, 1e-3f);
    EXPECT_NEAR(landed.y, real.y, 1e-3f);
    EXPECT_FALSE(timed->IsCountdownStarted()) << "the first drop starts the clock";
}

// The time-blend entrance plays the banner on a hard level and leaves the first tray where the level put it
// (the lives-and-time entrance arranges it for the camera it ends at); it enters inside the zoom range, the
// slider showing where.
TEST_F(TimeModeLoopTest, TheTimeBlendEntrancePlaysTheBannerOnAHardLevel) {
    // The normal level is the counter-check: the same entrance must leave the banner unseen there.
    for (const ProgressNodeType type : {ProgressNodeType::Hard, ProgressNodeType::Normal}) {
        SCOPED_TRACE(static_cast<int>(type));
        Restart();
        StartCore();
        UseTimedLevel(gameplaytest::kOneSublevel, ProgressionMode::Time, type, 150);
        OpenTimed(false);
        auto* banner = Find<HardLevelIntroView>();
        // Taken as soon as the level exists, before the entrance has handed over input, so that
        // any rearranging during the entrance shows up in the comparison. Local positions leave
        // out movement of the tray itself.
        std::vector<engine::Vec3> cardsBefore;
        for (const auto& p : Tray().DrawerPersons()) cardsBefore.push_back(p->GetTransform().GetLocalPosition());
        float bannerAlpha = 0;
        ASSERT_TRUE(StepUntil([&] {
            bannerAlpha = std::max(bannerAlpha, banner->GroupAlpha());
            return Find<PersonDragger>()->IsEnabled();
        }, 60 * 20));
        EXPECT_EQ(bannerAlpha > 0.9f, type == ProgressNodeType::Hard);
        std::vector<engine::Vec3> cardsAfter;
        for (const auto& p : Tray().DrawerPersons()) cardsAfter.push_back(p->GetTransform().GetLocalPosition());
        EXPECT_EQ(cardsAfter, cardsBefore) << "the cards keep their places in the tray";
        const float size = camera->GetOrthographicSize(), min = timed->CamOrthoMin(), max = timed->CamOrthoMax();
        ASSERT_LT(size, max);
        EXPECT_GE(size, min);
        // The slider runs against the camera size: 0 at the largest view, 1 at the closest. With
        // limits of 4 and 8, for example, a size of 5 gives (8 - 5) / (8 - 4) = 0.75.
        EXPECT_NEAR(timed->_zoomSliderView->Value(), (max - size) / (max - min), 1e-4f) << "the slider shows the zoom it entered at";
    }
}

// The timed loop has its own level home button; the fail view's goes home as the main loop's does.
TEST_F(TimeModeLoopTest, OnlyTheLevelsHomeButtonReportsAnAbandonAndShowsTheReturnInterstitial) {
    struct Case {
        const char* what;
        bool fromFailView;
        int abandoned;
    };
    const Case cases[] = {
        {"the level's home button", false, 1},
        {"the fail view's home button", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        recorder.events.clear();
        Behave("ads", engine::Json{{"fill", "always"}, {"duration_s", 0}});
        auto& gm = StartCore();
        gm.EnergyManager()->SetIsUseEnergySystem(false);
        UseTimedLevel(gameplaytest::kOneSublevel, ProgressionMode::Time, ProgressNodeType::Normal, 90);
        OpenTimed();
        // Waits until an interstitial could be shown in both cases, so that its absence after the
        // fail view comes from the button and not from an ad that was not ready.
        ASSERT_TRUE(StepUntil([&] { return gm.IsIntAdShowable(GameplayMode::Default, kFixtureLevel); }, 60 * 120));
        auto& fail = *timed->_failResultView;
        if (c.fromFailView) {
            // The drop is needed to start the clock: LoseToTheClock only sets the remaining time,
            // and a clock that stands would never reach zero.
            DragWrong();
            LoseToTheClock();
            Tap(Revive()._cancelButton);
            ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return fail.ButtonsShown(); }, 60 * 10));
            // Lets an ad that is already up finish, so it is not mixed up with what the home
            // button causes.
            StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing(); });
        }
        // Counted right before the tap, since interstitials may have been shown on the way here;
        // only the difference matters.
        const int shown = Count("InterstitialShow");
        Tap(c.fromFailView ? fail._homeButton : timed->_homeButton);
        EXPECT_EQ(Count("LevelAbandoned"), c.abandoned);
        ASSERT_TRUE(StepUntil([] {
            auto* scene = engine::SceneManager::Current().GetActiveScene();
            return scene && scene->GetName() == "MainMenuScene";
        }, 60 * 10));
        if (c.fromFailView) {
            EXPECT_EQ(Count("InterstitialShow"), shown);
            EXPECT_NE(gm.IntAdManager()->CurrentPlacement(), "game_return");
        } else {
            EXPECT_EQ(gm.IntAdManager()->CurrentPlacement(), "game_return");
        }
    }
}

}  // namespace
