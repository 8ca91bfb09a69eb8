/*
 * Plays challenge levels frame by frame in the gameplay scene and checks that the clock, stars,
 * coins, saved attempts and recorded events agree. Most tests go through Play, which leaves the
 * board enabled and points loop and clock at the loaded scene; from there they set the clock, make
 * right or wrong drops and step until the result shows. Steps run at 60 to the second, so frame
 * counts double as times. Derived fixtures choose the ad behaviour or the shipped levels in their
 * constructors, because SetUp reads those fields after construction.
 */
#include <cmath>

#include "app/HomePopupData.h"
#include "app/RuntimeData.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/progress/GameProgressManager.h"
#include "gameplay/FloatingEffect.h"
#include "gameplay/ReviveService.h"
#include "gameplay/modes/ChallengePlayFixture.h"
#include "gameplay/modes/CountdownBar.h"
#include "gameplay/modes/CountdownPause.h"
#include "support/OfferPopupRoad.h"

namespace challengetest {
namespace {

using kinloom::GameplayMode;

TEST_F(ChallengePlayTest, TheClockWaitsForTheStartButtonAndTheEntranceThenRuns) {
    Open();
    EXPECT_TRUE(clock->IsPaused());
    // Two seconds of frames: a clock running behind the card would read 118 here.
    Step(120);
    EXPECT_FLOAT_EQ(clock->TimeLeft(), 120) << "through the intro card";
    auto* popup = Find<kinloom::ChallengeIntroPopup>();
    popup->_button->Press();
    popup->_button->Press();
    Step(20);
    EXPECT_FLOAT_EQ(clock->TimeLeft(), 120) << "through the entrance, however often start was pressed";
    ASSERT_TRUE(StepUntil([&] { return Find<kinloom::PersonDragger>()->IsEnabled(); }, 60 * 10));
    // Counted from the moment the dragger is enabled, so 60 frames take exactly one second off the
    // untouched 120.
    Step(60);
    EXPECT_NEAR(clock->TimeLeft(), 119, 0.05f);
    const auto* start = recorder.Last("ChallengeStart");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->params["attemptNum"], 1);
}

// A wrong drop takes 2 s and floats "-2s"; lives never end the level; with 2 s or less left it loses at once.
TEST_F(ChallengePlayTest, WrongDropsCostSecondsNotTheLevel) {
    Play();
    for (int i = 0; i < 4; ++i) {
        const float before = clock->TimeLeft();
        DragWrong(10);
        // The drag spends 6 frames and the settling 10, so each round costs 2 + 16/60, about 2.27
        // s.
        EXPECT_NEAR(before - clock->TimeLeft(), 2 + 16 / 60.f, 0.05f) << "2 s and the frames of the drag";
    }
    EXPECT_FALSE(Lvl().IsCompleted) << "four wrong drops, three lives: still playing";
    bool floated = false;
    for (auto* e : GetEngine().GetWorld().FindObjectsOfType<kinloom::FloatingEffect>(true))
        floated = floated || e->GetSceneObject().GetName().find("ChallengeWrongEffect") != std::string::npos;
    EXPECT_TRUE(floated);

    // The drag itself takes its 6 frames of the clock.
    clock->SetTimeLeft(2.05f);
    // After the drag's 6 frames 2.05 s has become 1.95 s, less than the penalty, so this drop ends
    // the level.
    DragWrong(1);
    EXPECT_TRUE(Lvl().IsCompleted);
    EXPECT_FALSE(Lvl().IsWin);
}

TEST_F(ChallengePlayTest, AStageChangeHoldsTheClockAndTheWinPaysAtOnce) {
    Play();
    const int coinsBefore = Coins();
    // The last card settles for a single frame, so the checks below catch the stage change while
    // it is still under way.
    SolveStage(1);
    ASSERT_TRUE(StepUntil([&] { return Lvl().ActiveSublevel()->SublevelNumber() == 2; }, 60 * 2));
    EXPECT_TRUE(clock->IsPaused()) << "the stage change holds the clock";
    const auto* step = recorder.Last("ChallengeStep");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->params["sublevelNum"], 1);
    // A quick break closing during the change does not start the clock under it.
    loop->OnQuickBreak(true);
    loop->OnQuickBreak(false);
    EXPECT_TRUE(clock->IsPaused());

    // The time runs out while the last drop animates: the win stands, with no stars left to earn.
    FinishWith(0.05f);
    // FinishWith adds the drag's 0.1 s, so 0.05 s is left when the card lands, and the clock
    // crosses zero before the level completes.
    ASSERT_TRUE(StepUntil([&] { return Lvl().IsCompleted; }, 60 * 5));
    EXPECT_LT(clock->TimeLeft(), -0.2f) << "the time ran out during the drop's animation";
    EXPECT_TRUE(Lvl().IsWin);
    // With no stars earned there is nothing to pay, so the balance stays where it was.
    EXPECT_EQ(Coins(), coinsBefore);
    // Saved drops the data manager's instance before reading, so this checks what a fresh instance
    // returns and not what the level still holds in memory.
    EXPECT_EQ(Saved().AttemptCount, 1);
    EXPECT_EQ(Saved().TimeLeft, 0);
    const auto* complete = recorder.Last("ChallengeComplete");
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->params["attemptNum"], 1);
    EXPECT_EQ(complete->params["score"], 0) << "never a negative time";
    EXPECT_EQ(complete->params["isExtend"], false);
    // The clock passing zero during the animation must not also record a loss beside the win.
    EXPECT_EQ(recorder.Last("ChallengeFail"), nullptr);

    ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return WinButtonsUp(); }, 60 * 20));
    EXPECT_EQ(Win().Data()->StarCount, 0);
    EXPECT_EQ(Win()._titleText->GetText(), "Challenge complete!");
    // Read before leaving, to show that winning a challenge does not move the main level number
    // on.
    const int level = Root().ProgressManager()->LevelNumber();
    Win()._actionButton->Press();
    Win()._actionButton->Press();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "MainMenuScene"; }, 60 * 10));
    EXPECT_EQ(Coins(), coinsBefore) << "nothing more on the way out";
    EXPECT_EQ(Root().ProgressManager()->LevelNumber(), level);
    EXPECT_EQ(Root().MainMenuDefNavName(), "nav_challenge");
    EXPECT_EQ(kinloom::RuntimeData::HomePopupData().ComingFromLevelType, GameplayMode::Challenge);
}

// Stars from the time left at the win, and coins for the stars beyond the best before: 90 coins, limits
// 60/90/120.
TEST_F(ChallengePlayTest, RepeatedWinsPayOnlyTheStarsBeyondTheBest) {
    // The fixture's limits are time used out of 120 s. With 40 s left 80 s are used, past 60 but
    // within 90, so two stars; with 75 s left 45 s are used, so three. Each star is worth 90 / 3 =
    // 30 coins: the first win pays 60, the second only the one new star, 30, and the third
    // nothing.
    struct Case {
        float timeLeft;
        int stars, paid;
        bool rewardShown;
    };
    for (const Case& c : {Case{40, 2, 60, true}, Case{75, 3, 30, true}, Case{75, 3, 0, false}}) {
        SCOPED_TRACE(c.timeLeft);
        // Loads the scene afresh for each case and points loop and clock at the new objects; the
        // saved best carries over, which makes the order of the cases matter.
        Play();
        const int before = Coins();
        WinWith(c.timeLeft);
        ASSERT_TRUE(StepUntil([&] { return Lvl().IsCompleted; }, 60 * 5));
        EXPECT_EQ(Coins() - before, c.paid) << "granted at the win";
        EXPECT_EQ(loop->_hardCurrencyView->CurrentValue(), before) << "the header waits for the fly-in";
        const auto* complete = recorder.Last("ChallengeComplete");
        ASSERT_NE(complete, nullptr);
        // The time left at the win, rounded up: the drop's animation has run a little of it.
        EXPECT_GE(complete->params["score"].get<int>(), static_cast<int>(c.timeLeft) - 2);
        // For 40 s the score may be 38 to 40: the clock runs on a little after the drop, but never
        // gains time.
        EXPECT_LE(complete->params["score"].get<int>(), static_cast<int>(c.timeLeft));
        ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return WinButtonsUp(); }, 60 * 20));
        EXPECT_EQ(Win().Data()->StarCount, c.stars);
        // Checked again once the buttons are up, since the reward animation must not pay the coins
        // a second time.
        EXPECT_EQ(Coins() - before, c.paid);
        EXPECT_EQ(!Win().Data()->Rewards.empty(), c.rewardShown);
        if (!c.rewardShown) {
            EXPECT_FALSE(Win().IsDoubleButtonShown());
        }
    }
    EXPECT_EQ(Saved().AttemptCount, 3);
    EXPECT_EQ(Saved().StarCount, 3);
}

TEST_F(ChallengePlayTest, TheStarRuleAndTheBarFollowTheTimeLeft) {
    struct Case {
        int timeLeft, stars;
    };
    // Covers each star count and both ends: 1 s left still earns one star, 0 s none, and 130 s,
    // more than the whole limit, stays at three.
    for (const Case& c : {Case{75, 3}, Case{40, 2}, Case{1, 1}, Case{0, 0}, Case{130, 3}})
        EXPECT_EQ(kinloom::CountdownBar::StarCount(60, 90, 120, c.timeLeft), c.stars) << c.timeLeft;

    Play();
    auto* bar = Find<kinloom::CountdownBar>();
    // Separators sit at the share of time left where a star is lost: (120 - 90) / 120 = 0.25 and
    // (120 - 60) / 120 = 0.5. Each star stands in the middle of its stretch, so the third is
    // halfway between 0.5 and 1, at 0.75.
    EXPECT_FLOAT_EQ(bar->_separator1RectTransform->GetAnchorMin().x, 0.25f);
    EXPECT_FLOAT_EQ(bar->_separator2RectTransform->GetAnchorMax().x, 0.5f);
    EXPECT_FLOAT_EQ(bar->_star1RectTransform->GetAnchorMin().x, 0.125f);
    EXPECT_FLOAT_EQ(bar->_star2RectTransform->GetAnchorMin().x, 0.375f);
    EXPECT_FLOAT_EQ(bar->_star3RectTransform->GetAnchorMin().x, 0.75f);
    // The full bar is 244 wide, so 60 of 120 s gives 122; times below zero or above the limit are
    // held to 0 and 244.
    for (auto [time, width] : {std::pair{60.f, 122.f}, std::pair{-3.f, 0.f}, std::pair{200.f, 244.f}}) {
        clock->SetTimeLeft(time);
        EXPECT_FLOAT_EQ(bar->_barRectTransform->GetSizeDelta().x, width) << time;
    }
    // Stars are numbered 1 to 3; a number outside that range gives an animation of no length.
    EXPECT_FLOAT_EQ(bar->AnimateStarActive(4).Duration(), 0);
    EXPECT_FLOAT_EQ(bar->AnimateStarInactive(0).Duration(), 0);
    // A one-star limit of 0 would divide by zero; the bar stays whole.
    bar->ResetViewAndState(0, 0, 0);
    bar->SetTime(5, 5);
    EXPECT_FLOAT_EQ(bar->_barRectTransform->GetSizeDelta().x, 244);
}

TEST_F(ChallengePlayTest, TheTimeOutOffersARevive) {
    Play();
    clock->SetTimeLeft(0.5f);
    // Half a second is 30 frames, so 40 take the clock past zero and leave the offer still in its
    // waiting time.
    Step(40);
    EXPECT_TRUE(Lvl().IsCompleted);
    EXPECT_EQ(Saved().AttemptCount, 1) << "the loss is written before the player chooses";
    const auto* fail = recorder.Last("ChallengeFail");
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(fail->params["failReason"], "out_of_time");
    EXPECT_EQ(fail->params["isQuit"], false);
    EXPECT_FALSE(Revive().TakesInput()) << "the offer waits a second";
    ASSERT_TRUE(StepUntil([&] { return Revive().TakesInput(); }, 60 * 3));
}

}  // namespace
}  // namespace challengetest

namespace challengetest {
namespace {

// Ads are always filled here, so a revive by advertisement can be reached as well as one by coins.
class ChallengeReviveTest : public ChallengePlayTest {
protected:
    ChallengeReviveTest() { adFill = "always"; }
    // Out of time, stepped until the revive offer takes input.
    void TimeOut() {
        clock->SetTimeLeft(0.2f);
        ASSERT_TRUE(StepUntil([&] { return Revive().TakesInput(); }, 60 * 5));
        // Half a second more after input is accepted, before a test acts on the offer.
        Step(30);
    }
};

// Coins set 80 % of the one-star limit, an advertisement 60 s; either way the stars count again from there,
// and a loss, a revive and a win are two attempts.
TEST_F(ChallengeReviveTest, ARevivePutsTheClockAtItsTimeAndTheStarsCountFromThere) {
    // The coin revive gives 0.8 * 120 = 96 s, the advertisement a flat 60 s.
    struct Case {
        const char* name;
        bool byAd;
        float expect;
        int stars;
    };
    for (const Case& c : {Case{"coins", false, 96, 3}, Case{"advertisement", true, 60, 3}}) {
        SCOPED_TRACE(c.name);
        // Refilled for each case, so the price of an earlier revive cannot leave a later one
        // short.
        Root().CurrencyManager()->SetHardCurrency(1000, true);
        Play();
        // Must be read before TimeOut: the loss is saved as soon as the time runs out, and a later
        // reading would miss the first of the two attempts.
        const int attemptsBefore = Saved().AttemptCount;
        TimeOut();
        if (c.byAd) {
            ASSERT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }, 60 * 5));
            loop->OnReviveAds();
        } else {
            loop->OnReviveAction();
        }
        ASSERT_TRUE(StepUntil([&] { return !Lvl().IsCompleted; }, 60 * 5));
        EXPECT_NEAR(clock->TimeLeft(), c.expect, 0.01f) << "set, not added, and held through the return";
        ASSERT_TRUE(StepUntil([&] { return !clock->IsPaused(); }, 60 * 3));
        EXPECT_EQ(loop->GetStarCount(), c.stars);
        // The argument is worked out before any card is dragged, so the time spent solving both
        // stages does not count against the stars.
        WinWith(clock->TimeLeft() - 0.2f);
        ASSERT_TRUE(StepUntil([&] { return Lvl().IsCompleted && Lvl().IsWin; }, 60 * 5));
        EXPECT_EQ(Saved().AttemptCount, attemptsBefore + 2);
        ASSERT_NE(recorder.Last("UseReviveChallenge"), nullptr);
    }
}

TEST_F(ChallengeReviveTest, TooFewCoinsOpenTheShopAndADeclinedReviveShowsOnlyTheWayBack) {
    Play();
    TimeOut();
    Root().CurrencyManager()->SetHardCurrency(0, true);
    loop->OnReviveAction();
    // Gives a wrongly granted revive time to take effect before the level is checked to be still
    // lost.
    Step(10);
    EXPECT_TRUE(Lvl().IsCompleted) << "no revive without the coins";
    EXPECT_TRUE(Revive().TakesInput()) << "the offer stays";
    loop->OnReviveCancel(false);
    ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return Fail().ButtonsShown(); }, 60 * 10));
    EXPECT_FALSE(Fail()._actionButton->GetSceneObject().IsActiveSelf()) << "no retry";
    ASSERT_NE(recorder.Last("DeclineChallengeRevive"), nullptr);
    Fail()._homeButton->Press();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "MainMenuScene"; }, 60 * 10));
    EXPECT_EQ(Root().MainMenuDefNavName(), "nav_challenge");
}

TEST_F(ChallengeReviveTest, QuittingCountsOneAttemptWithoutStars) {
    Play();
    loop->QuitLevel();
    // A repeated quit must not write a second attempt.
    loop->QuitLevel();
    EXPECT_EQ(Saved().AttemptCount, 1);
    EXPECT_EQ(Saved().StarCount, 0);
    const auto* fail = recorder.Last("ChallengeFail");
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(fail->params["isQuit"], true);
    EXPECT_EQ(fail->params["failReason"], "");
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "MainMenuScene"; }, 60 * 10));
}

// Offered only at two stars or fewer with a video ready; +60 s brings three back and hides it. An
// advertisement that fails or closes unpaid, the first or a later one, grants nothing and the clock runs on.
class ChallengeExtensionTest : public ChallengePlayTest {
protected:
    // The script answers the shows in order, one entry for each press in the test: paid, closed
    // early, failed to display. Adding or moving a press shifts which answer it gets.
    ChallengeExtensionTest() {
        adFill = "always";
        adScript = {"ok", "closed_early", "display_failed"};
    }
};

TEST_F(ChallengeExtensionTest, TheExtensionIsOfferedBelowThreeStarsAndEveryUnpaidEndLetsTheClockRun) {
    Play();
    // With a video ready first, the missing offer below can only be put down to the stars.
    ASSERT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }, 60 * 5));
    Step(90);
    EXPECT_FALSE(loop->IsExtendShown()) << "three stars are in reach";
    // 50 s left means 70 s used, past the three-star limit of 60, so the offer may appear.
    clock->SetTimeLeft(50);
    ASSERT_TRUE(StepUntil([&] { return loop->IsExtendShown(); }, 90));

    // The clock has to stop on the click itself, before any frame runs. The ads last no time, so
    // 90 frames cover the show and the one-second pulse after a paid one.
    auto pressAndSettle = [&] {
        loop->OnExtendButtonClicked();
        EXPECT_TRUE(clock->IsPaused());
        Step(90);
    };
    pressAndSettle();  // paid
    EXPECT_TRUE(loop->IsExtended());
    // 50 + 60 = 110 s, less what ran before the click and after the pulse.
    EXPECT_NEAR(clock->TimeLeft(), 110 - 0.5f, 0.6f) << "60 s more; the clock held through the second of the pulse";
    EXPECT_FALSE(clock->IsPaused()) << "the pulse ended";
    EXPECT_FALSE(loop->IsExtendShown()) << "three stars are back";
    ASSERT_NE(recorder.Last("UseExtendChallengeTime"), nullptr);

    clock->SetTimeLeft(30);
    // The first show used up its video, so the next press has to wait for another to load.
    ASSERT_TRUE(StepUntil([&] { return loop->IsExtendShown() && sdk::ads::AdLayer::Current().IsRewardedReady(); }, 60 * 5));
    pressAndSettle();  // closed unpaid, after a paid one
    EXPECT_FALSE(clock->IsPaused());
    EXPECT_LT(clock->TimeLeft(), 30);
    EXPECT_TRUE(loop->IsExtendShown()) << "still two stars: still offered";
    ASSERT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }, 60 * 5));
    // Read after the wait, during which the clock runs; the comparison then covers only the failed
    // show.
    const float before = clock->TimeLeft();
    pressAndSettle();  // the display fails
    EXPECT_FALSE(clock->IsPaused());
    EXPECT_LT(clock->TimeLeft(), before);
}

}  // namespace
}  // namespace challengetest

namespace challengetest {
namespace {

// Makes SetUp return before it registers the fixture level, limits and rewards, so the challenges
// the game itself provides are used.
class ShippedChallengesTest : public ChallengePlayTest {
protected:
    ShippedChallengesTest() { shipped = true; }
};

TEST_F(ShippedChallengesTest, EveryShippedChallengeBuildsAndStarts) {
    const int count = Root().ChallengeManager()->ChallengeCount();
    ASSERT_GT(count, 0);
    // Challenges are numbered from 1, and each Open loads the scene again, so no level is left
    // over from the one before.
    for (int k = 1; k <= count; ++k) {
        SCOPED_TRACE(k);
        Open(k);
        // A fatal failure inside Open returns only from Open; going on would let Lvl dereference a
        // loop that may be null.
        if (HasFatalFailure()) return;
        const kinloom::ChallengeLevel& level = Lvl();
        // More stars need a shorter time, so the limits must rise from three stars to one; equal
        // neighbours are allowed, but zero is not.
        EXPECT_LT(0, level._star3MaxDuration);
        EXPECT_LE(level._star3MaxDuration, level._star2MaxDuration);
        EXPECT_LE(level._star2MaxDuration, level._star1MaxDuration);
        // The clock starts at the one-star limit, the longest of the three, and has not moved
        // while the intro card is up.
        EXPECT_FLOAT_EQ(clock->TimeLeft(), static_cast<float>(level._star1MaxDuration));
        Find<kinloom::ChallengeIntroPopup>()->_button->Press();
        ASSERT_TRUE(StepUntil([&] { return Find<kinloom::PersonDragger>()->IsEnabled(); }, 60 * 10));
    }
}

}  // namespace
}  // namespace challengetest
