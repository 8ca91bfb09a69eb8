#include <gtest/gtest.h>

#include <algorithm>

#include "app/HomePopupData.h"
#include "app/RuntimeData.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/challenges/DailyChallengePassPopup.h"
#include "features/challenges/DailyChallengeRules.h"
#include "features/events/EventDataService.h"
#include "features/events/GameCalendarManager.h"
#include "foundation/config/EventSchema.h"
#include "foundation/ui/InfoPopup.h"
#include "game/GameItem.h"
#include "game/CurrencyView.h"
#include "game/progress/GameProgressManager.h"
#include "gameplay/HintItem.h"
#include "gameplay/HintView.h"
#include "gameplay/InfinityCursor.h"
#include "gameplay/LevelView.h"
#include "gameplay/PowerupButton.h"
#include "gameplay/PowerupManager.h"
#include "gameplay/ProgressTextBar.h"
#include "gameplay/modes/DailyLoopFixture.h"
#include "platform/IAPManager.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/liveops/ConfigService.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;
using dailytest::DailyLoopTest;

namespace {

int Played(const DailyChallengeMonthProgress& month) { return static_cast<int>(month.playedDays.size()); }

// Today opened, won by drags: the start is reported once and marks the day played; the win marks it won,
// pays its coins at once (the header counts up from the balance before) and is reported with the total;
// the win's button only leaves, once, for the daily-challenge tab. The main level never moves.
TEST_F(DailyLoopTest, AWinMarksTheDayWonPaysAtOnceAndItsButtonOnlyLeavesForTheDailyTab) {
    DataEditor::Economy::General->DailyChallengeCoinReward = 40;
    const int mainLevel = Root().ProgressManager()->LevelNumber();
    OpenDaily();
    EXPECT_EQ(Count("DailyChallengeStart"), 1);
    EXPECT_EQ((*Event("DailyChallengeStart"))["levelNum"], kNumber);
    EXPECT_EQ((*Event("DailyChallengeStart"))["attemptNum"], 1);
    EXPECT_TRUE(Today().IsPlayed(Clock::Now()));
    EXPECT_FALSE(Today().IsWin(Clock::Now()));
    // No level header: the placed-persons bar stands there; the power-ups all wait to be used.
    EXPECT_FALSE(Find<LevelView>()->GetSceneObject().IsActiveInHierarchy());
    EXPECT_TRUE(Find<ProgressTextBar>()->GetSceneObject().IsActiveInHierarchy());
    for (const auto& button : Find<PowerupManager>()->_powerupButtons) EXPECT_EQ(button->State(), PowerupButtonState::Idle);
    EXPECT_GT(Find<InfinityCursor>()->_canvasGroup->GetAlpha(), 0.5f) << "the finger shows on a level that cannot be zoomed";

    const int coins = Wallet().HardCurrency();
    SolveAll();
    ASSERT_TRUE(StepUntil([&] { return Lvl().IsCompleted; }, 60 * 20));
    EXPECT_EQ(Wallet().HardCurrency(), coins + 40) << "paid with the won day, before any button";
    EXPECT_EQ(loop->_hardCurrencyView->CurrentValue(), coins) << "the header shows the balance before, for the fly-in";
    EXPECT_TRUE(Today().IsWin(Clock::Now()));
    ASSERT_TRUE(Daily().AnimWonDate());
    EXPECT_TRUE(DailyChallengeRules::IsSameDay(*Daily().AnimWonDate(), Clock::Now()));
    ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return PassOfferedAndHidden() || WinButtonsUp(); }, 60 * 20));
    ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return WinButtonsUp(); }, 60 * 20));
    ASSERT_NE(Event("DailyChallengeComplete"), nullptr);
    EXPECT_EQ((*Event("DailyChallengeComplete"))["itemReward"]["hard_currency"], 40);
    std::vector<std::string> daily;
    for (const auto& e : recorder.events)
        if (e.name.rfind("DailyChallenge", 0) == 0) daily.push_back(e.name);
    EXPECT_EQ(daily, (std::vector<std::string>{"DailyChallengeStart", "DailyChallengeComplete", "DailyChallengeProgress"}));
    EXPECT_EQ((*Event("DailyChallengeProgress"))["totalCount"], 1);
    EXPECT_EQ(Count("LevelComplete") + Count("LevelStep"), 0);

    for (int i = 0; i < 3; ++i) Win()._actionButton->Press();
    EXPECT_EQ(Wallet().HardCurrency(), coins + 40);
    EXPECT_EQ(Root().MainMenuDefNavName(), "nav_daily_challenge");
    EXPECT_EQ(RuntimeData::HomePopupData().ComingFromLevelType, GameplayMode::DailyChallenge);
    EXPECT_TRUE(StepUntil([] { return ActiveScene() == "MainMenuScene"; }, 60 * 10));
    EXPECT_EQ(Root().ProgressManager()->LevelNumber(), mainLevel);
}

// A wrong drop costs a heart; at none the loss is reported and the revive offered (its video button gives a
// light pulse whether or not a video is ready); declined, the fail view; a retry is the second attempt,
// reported once and marking the day played again.
TEST_F(DailyLoopTest, HeartsOutADeclinedReviveAndARetryAreTheSecondAttemptWithNothingWon) {
    OpenDaily();
    const int lives = Lvl().LifeCount();
    DragWrong();
    EXPECT_EQ(Lvl().LifeCount(), lives - 1);
    LoseDaily();
    ASSERT_NE(Event("DailyChallengeFail"), nullptr);
    const engine::Json fail = *Event("DailyChallengeFail");
    EXPECT_EQ(fail["levelNum"], kNumber);
    EXPECT_EQ(fail["attemptNum"], 1);
    EXPECT_EQ(fail["isQuit"], false);
    EXPECT_EQ(fail["score"], 0);
    EXPECT_EQ(fail["failReason"], "out_of_hearts");

    haptics->kinds.clear();
    Revive().AdsCallback.Invoke();
    EXPECT_NE(std::find(haptics->kinds.begin(), haptics->kinds.end(), "light"), haptics->kinds.end()) << "no video is ready";
    // The "no video" popup covers the board until the player closes it.
    Step(30);
    Root().InfoPopup()->_button->Press();
    Step(30);
    Decline();
    EXPECT_EQ(Count("DeclineDailyChallengeRevive"), 1);
    Fail()._actionButton->Press();
    ASSERT_TRUE(StepUntil([&] { return loop->AttemptCount() == 2 && Find<PersonDragger>()->IsEnabled(); }, 60 * 10));
    EXPECT_EQ(Count("DailyChallengeStart"), 2) << "one report per attempt";
    EXPECT_EQ((*Event("DailyChallengeStart"))["attemptNum"], 2);
    EXPECT_EQ(Count("LevelStart"), 0);
    EXPECT_EQ(Played(Today()), 1) << "the same day, marked again";
    EXPECT_FALSE(Today().IsWin(Clock::Now()));

    DragWrong();
    EXPECT_EQ(Lvl().LifeCount(), lives - 1) << "a wrong drop on the retried board costs a heart";
    LoseDaily();
    EXPECT_EQ((*Event("DailyChallengeFail"))["attemptNum"], 2);
    EXPECT_FALSE(Today().IsWin(Clock::Now()));
}

TEST_F(DailyLoopTest, TheFailViewsHomeButtonGoesToTheDailyTabWithNothingWon) {
    OpenDaily();
    LoseDaily();
    Decline();
    Fail()._homeButton->Press();
    EXPECT_EQ(Root().MainMenuDefNavName(), "nav_daily_challenge");
    EXPECT_EQ(RuntimeData::HomePopupData().ComingFromLevelType, GameplayMode::DailyChallenge);
    EXPECT_TRUE(StepUntil([] { return ActiveScene() == "MainMenuScene"; }, 60 * 10));
    EXPECT_FALSE(Today().IsWin(Clock::Now()));
    EXPECT_EQ(Daily().GetTotalWinCount(), 0);
}

// Leaving by the home button reports the quit with the hearts' score and writes nothing; the return
// interstitial only without the month's pass.
TEST_F(DailyLoopTest, AQuitReportsTheLifeScoreAndShowsTheReturnInterstitialOnlyWithoutThePass) {
    for (bool pass : {false, true}) {
        SCOPED_TRACE(pass ? "pass owned" : "no pass");
        Restart();
        recorder.events.clear();
        adFill = "always";
        Boot();
        OpenInterstitialGate();
        Daily().SetHasPass(Clock::Now(), pass);
        OpenDaily();
        ASSERT_TRUE(StepUntil([&] { return Root().IntAdManager()->IsReady(); }));
        DragWrong();
        const int shows = IntShows(), score = Lvl().GetLifeScore();
        loop->QuitLevel();
        ASSERT_NE(Event("DailyChallengeFail"), nullptr);
        EXPECT_EQ((*Event("DailyChallengeFail"))["isQuit"], true);
        EXPECT_EQ((*Event("DailyChallengeFail"))["score"], score);
        EXPECT_EQ((*Event("DailyChallengeFail"))["failReason"], "");
        if (pass) {
            Step(30);
            EXPECT_EQ(IntShows(), shows);
            EXPECT_NE(IntPlacement(), "daily_challenge_return");
        } else {
            EXPECT_EQ(IntPlacement(), "daily_challenge_return");
            EXPECT_TRUE(StepUntil([&] { return IntShows() > shows; }, 60 * 3));
        }
        EXPECT_TRUE(StepUntil([] { return ActiveScene() == "MainMenuScene"; }, 60 * 10));
        EXPECT_FALSE(Today().IsWin(Clock::Now()));
    }
}

// The mid-level interstitial, with its counts lowered to the fixture's size: never at the end of a
// sublevel; once due, the overlay, then the advertisement, both counters back to 0, and the overlay gone
// 0.25 s after the advertisement however it ended. A closed gate lets the counters grow.
struct MidLevelCase {
    const char* name;
    std::vector<std::string> script;
    bool gateOpen;
};

class DailyMidLevelTest : public DailyLoopTest {
protected:
    void SetUp() override {}
    void Run(const MidLevelCase& c);
};

TEST_F(DailyMidLevelTest, TheMidLevelInterstitialComesBetweenPlacementsAndItsOverlayAlwaysHides) {
    for (const MidLevelCase& c : {MidLevelCase{"shown", {"ok"}, true}, MidLevelCase{"fails to display", {"display_failed"}, true},
                                  MidLevelCase{"gate closed", {}, false}})
        Run(c);
}

void DailyMidLevelTest::Run(const MidLevelCase& c) {
    {
        SCOPED_TRACE(c.name);
        Restart();
        recorder.events.clear();
        adFill = "always";
        adScript = c.script;
        Boot();
        // Closed: a new player is below the interstitials' unlock level.
        DataEditor::Economy::General->IntCDDefaultsOnly = c.gateOpen;
        DataEditor::Configs::ExperimentConfigs->DailyChallengeHasLevelIntAd = 1;
        Daily().SetHasLevelIntAd(true);
        Daily()._levelIntAdPersonCount = 3;
        Daily()._levelIntAdClueCount = 1;
        OpenDaily();
        ASSERT_TRUE(StepUntil([&] { return Root().IntAdManager()->IsReady(); }));
        const int shows = IntShows();
        // First sublevel: two cards that do not end it, then the one that does (counts 3 by then).
        Person& first = *Tray().DrawerPersons().front();
        Drag(first, *SlotOf(first.ID()));
        EXPECT_EQ(IntShows(), shows) << "one placement is not enough";
        SolveSublevel();
        EXPECT_EQ(loop->CompletePersonCount(), 3);
        EXPECT_EQ(IntShows(), shows) << "the end of a sublevel never meets it";
        // The sublevel change is over once the power-ups are allowed again.
        ASSERT_TRUE(StepUntil([&] { return Lvl().ActiveSublevel()->SublevelNumber() == 2 && Find<PowerupManager>()->CanUsePowerup(); }, 60 * 10));
        Step(10);
        const int before = loop->CompletePersonCount();
        Person& next = *Tray().DrawerPersons().front();
        Drag(next, *SlotOf(next.ID()), 0);
        if (!c.gateOpen) {
            Step(120);
            EXPECT_EQ(IntShows(), shows);
            EXPECT_EQ(loop->CompletePersonCount(), before + 1) << "the counters keep growing";
            EXPECT_LT(Overlay()._canvasGroup->GetAlpha(), 0.01f);
            return;
        }
        ASSERT_TRUE(StepUntil([&] { return Overlay()._canvasGroup->GetAlpha() > 0.99f || IntPlacement() == "daily_challenge_level"; }, 60 * 5)) << "the overlay first";
        EXPECT_EQ(loop->CompletePersonCount(), 0);
        EXPECT_EQ(loop->CompleteClueCount(), 0);
        ASSERT_TRUE(StepUntil([&] { return IntPlacement() == "daily_challenge_level"; }, 60 * 5));
        EXPECT_EQ(IntPlacement(), "daily_challenge_level");
        ASSERT_TRUE(StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing(); }, 60 * 5));
        Step(10);
        EXPECT_GT(Overlay()._canvasGroup->GetAlpha(), 0.5f) << "still up within the 0.25 s";
        ASSERT_TRUE(StepUntil([&] { return Overlay()._canvasGroup->GetAlpha() < 0.01f; }, 60 * 3)) << "then hidden";
    }
}

// The pass, one table: owned, no result interstitial and no offer, the buttons 0.45 s after the pre-button
// callback; buyable, its popup at the first result view of the month in the run and never again, its hide
// leading to the result interstitial.
struct PassCase {
    const char* name;
    bool pass;
    bool win;
};

class DailyPassTest : public DailyLoopTest {
protected:
    void SetUp() override {}
    void Run(const PassCase& c);
};

TEST_F(DailyPassTest, OwnedThePassTakesEveryResultInterstitialAndTheOfferAway) {
    for (const PassCase& c : {PassCase{"owned, win", true, true}, PassCase{"owned, loss", true, false}}) Run(c);
}

TEST_F(DailyPassTest, BuyableThePassIsOfferedOnceAMonthBeforeTheResultInterstitial) {
    for (const PassCase& c : {PassCase{"buyable, win", false, true}, PassCase{"buyable, loss", false, false}}) Run(c);
}

void DailyPassTest::Run(const PassCase& c) {
    {
        SCOPED_TRACE(c.name);
        Restart();
        recorder.events.clear();
        adFill = "always";
        Boot();
        OpenInterstitialGate();
        ASSERT_TRUE(StepUntil([&] { return Root().IAPManager()->IsInitialized(); }));
        // The record stays in the data folder over the restarts.
        Daily().SetHasPass(Clock::Now(), c.pass);
        OpenDaily();
        ASSERT_TRUE(StepUntil([&] { return Root().IntAdManager()->IsReady(); }));
        const int shows = IntShows();
        auto* popup = Find<DailyChallengePassPopup>();
        ASSERT_NE(popup, nullptr);
        auto buttonsUp = [&] { return c.win ? WinButtonsUp() : Fail().ButtonsShown(); };
        if (c.win) {
            SolveAll();
        } else {
            LoseDaily();
            (Revive().IsCancelUseEnergy() ? Revive()._cancelEnergyButton : Revive()._cancelButton)->Press();
        }
        if (c.pass) {
            ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, buttonsUp, 60 * 20));
            EXPECT_FALSE((popup->_canvasGroup->GetAlpha() > 0.99f));
            EXPECT_EQ(IntShows(), shows);
            EXPECT_FALSE(Daily().IsIAPPassOfferable(Clock::Now()));
            return;
        }
        ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return (popup->_canvasGroup->GetAlpha() > 0.99f); }, 60 * 20)) << "offered before the buttons";
        EXPECT_FALSE(buttonsUp());
        EXPECT_FALSE(Daily().IsIAPPassOfferable(Clock::Now())) << "once a month in a run";
        popup->AnimateHide();
        ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, buttonsUp, 60 * 20));
        EXPECT_EQ(IntPlacement(), c.win ? "daily_challenge_win" : "daily_challenge_lose");
        EXPECT_TRUE(StepUntil([&] { return IntShows() == shows + 1; }, 60 * 3));
    }
}

// A calendar event runs: the win's own step gives its first-level medal when the level brought event
// currency, and not otherwise.
class DailyMedalTest : public DailyLoopTest {
protected:
    void SetUp() override {
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
        doc["models"]["EventData"] = engine::Json::parse(R"([{"id": "d_advent", "EventType": 1, "EventKey": "advent"}])");
        doc["models"]["LiveGameEvent"] = engine::Json::parse(R"([{"id": "advent", "Name": "Advent", "EventData": "d_advent"}])");
        testsupport::WriteFile(dir / "game_config.json", doc.dump());
    }
};

TEST_F(DailyMedalTest, AWinWithEventCurrencyGivesTheCalendarMedalInTheStepThatRecordsTheDay) {
    for (int eventReward : {0, 3}) {
        SCOPED_TRACE(eventReward);
        Restart();
        Boot();
        EventDataService::Get()->SetActiveEvents({sdk::liveops::ConfigService::Instance().Models().Get<config::LiveGameEvent>("advent")});
        Root().CalendarManager()->InitEvent();
        ASSERT_NE(Root().CalendarManager()->TryGetProgress(), nullptr);
        OpenDaily();
        GameItem slot;
        slot.SetEventCurrency(eventReward);
        Lvl().AddReward(slot);
        const int events = Wallet().EventCurrency();
        SolveAll();
        ASSERT_TRUE(StepUntil([&] { return Lvl().IsCompleted; }, 60 * 20));
        EXPECT_EQ(Wallet().EventCurrency(), events + eventReward);
        EXPECT_EQ(Root().CalendarManager()->TryGetProgress()->FirstLevelMedalLevel, eventReward > 0) << "with the won day, before any button";
    }
}

// With haptics off the win's confetti and the fail view come without a pulse; at a sublevel change the clue
// list holds the new sublevel's clues once the hide phase is over, and the power-ups come back only at the
// end of the show phase.
TEST_F(DailyLoopTest, TheContinuationsResetTheCluesAtTheHideAndAllowPowerupsAtTheShowAndRespectHaptics) {
    OpenDaily();
    SolveSublevel(0);
    PowerupManager& powerups = *Find<PowerupManager>();
    ASSERT_TRUE(StepUntil([&] { return !powerups.CanUsePowerup(); }, 60 * 3)) << "disallowed when the change begins";
    HintView& hints = *Find<HintView>();
    auto showsSecondClues = [&] {
        const Sublevel& second = *Lvl().Sublevels()[1];
        return !hints.HintItems().empty() && hints.HintItems()[0]->Data() == second.Hints()[0];
    };
    ASSERT_TRUE(StepUntil(showsSecondClues, 60 * 5));
    EXPECT_FALSE(powerups.CanUsePowerup()) << "the show phase is still to come";
    ASSERT_TRUE(StepUntil([&] { return powerups.CanUsePowerup(); }, 60 * 5));

    haptics->SetHapticEnabled(false);
    haptics->kinds.clear();
    WinDaily();
    EXPECT_TRUE(loop->_confettiGO->IsActiveSelf());
    EXPECT_TRUE(haptics->kinds.empty());
}

TEST_F(DailyLoopTest, WithHapticsOffTheFailViewComesWithoutAPulse) {
    OpenDaily();
    LoseDaily();
    haptics->SetHapticEnabled(false);
    haptics->kinds.clear();
    Decline();
    EXPECT_TRUE(haptics->kinds.empty());
    haptics->SetHapticEnabled(true);
}

}  // namespace
