/*
 * Checks the old main menu's race popups and the race button of its home screen on time that the
 * test steps itself. SetUp opens the menu at level 12, copies the current race and puts the popups
 * into their hidden state. A test then edits the copy, hands it to a popup's show method, steps on
 * and reads the popup's texts, scales, alphas and active flags. Steps drive the animations, 60 to
 * a second, while countdowns to an epoch also follow the test's clock, so the cooldown test moves
 * both. What must hold from the very first frame is checked right after the show, before any step.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Particles.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/race/GameRaceManager.h"
#include "features/race/RaceCooldownPopup.h"
#include "features/race/RaceData.h"
#include "features/race/RaceHomeButton.h"
#include "menu/HomeManager.h"
#include "foundation/ui/TimerView.h"
#include "foundation/util/IntExtension.h"
#include "features/race/RaceOfferPopup.h"
#include "features/race/RaceProgressPopup.h"
#include "features/race/RaceResultPopup.h"
#include "features/race/RaceRewardBoxNew.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "menu/OldMenuOnClock.h"

using namespace kinloom;

namespace {

// The race popups of the old main menu, shown by hand on a race the test arranges.
class RaceMenuPopupsTest : public OldMenuOnClockTest {
protected:
    void SetUp() override {
        OldMenuOnClockTest::SetUp();
        SetClaimable(false);
        auto& gm = Started();
        // Set before the menu opens and the race is refreshed, so both are made for level 12.
        gm.ProgressManager()->SetLevelNumber(12, false);
        Open();
        Step(30);
        gm.RaceManager()->RefreshRaceData();
        // A copy: tests change its price, rewards and times freely without touching the race the
        // manager holds.
        race = gm.RaceManager()->GetCurrentRace();
        // Opening the menu may have brought up a popup by itself. Each is hidden at once, without
        // its fade, so all tests begin from the same state.
        for (auto* p : std::initializer_list<MenuPopup*>{menu->_raceOfferPopup.Get(), menu->_raceResultPopup.Get(), menu->_raceCooldownPopup.Get(),
                                                         menu->_raceProgressPopup.Get()})
            p->CompleteHide();
    }
    static std::string Content(MenuPopup& popup) { return popup._contentText ? popup._contentText->GetText() : std::string(); }
    // Adding 0.5 rounds to the nearest step, as a plain cast would lose one whenever the float
    // product falls just short: 0.78 s is 46.8, so 47 steps.
    void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
    // Reads x only, which is enough for cards and buttons that grow evenly.
    static float ScaleOf(engine::Component& c) { return c.GetSceneObject().GetTransform().GetLocalScale().x; }
    // The arguments stand in the order of the popups' rows: coins, hammers, solve, eraser, freeze.
    // Those left out are 0, and a 0 means a hidden row.
    static GameItem Bag(int coins, int hammers, int solve = 0, int eraser = 0, int freeze = 0) {
        GameItem item;
        item.AddHardCurrency(coins);
        item.AddTownCurrency(hammers);
        item.AddSolveCurrency(solve);
        item.AddEraserCurrency(eraser);
        item.AddFreezeCurrency(freeze);
        return item;
    }
    // Counts the icons on their way to the counters by looking through the whole world, whichever
    // popup sent them.
    size_t Flying() { return GetEngine().GetWorld().FindObjectsOfType<SpawnEffect>().size(); }
    static bool BalloonShown(const engine::Ref<RaceRewardBoxNew>& box) { return box->balloon->IsShow(); }

    RaceData race;
};

// The cases run on one popup that is not hidden in between, so each show also has to switch off
// the button of the case before.
TEST_F(RaceMenuPopupsTest, TheOfferShowsTheOneJoinButtonOfThePriceAndTheLevelToFinish) {
    RaceOfferPopup& offer = *menu->_raceOfferPopup;
    struct Case {
        const char* name;
        PaymentType type;
        // Null when the price can't be paid here: JoinButton() then gives null and, as no button
        // equals null, all three must be inactive.
        engine::ui::Button* shown;
    };
    const std::vector<Case> cases{
        {"coins", PaymentType::HardCurrency, offer._coinJoinButton.Get()},
        {"free", PaymentType::None, offer._button.Get()},
        {"advertisement", PaymentType::Ads, offer._adsJoinButton.Get()},
        {"hammers: no way to pay here", PaymentType::TownCurrency, nullptr},
    };
    race._raceLevelCount = 17;
    race._paymentCost = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        race._paymentType = c.type;
        offer.AnimateShowUnlocked(race, 11, nullptr);
        Step(30);
        EXPECT_EQ(offer.JoinButton(), c.shown);
        for (auto* b : {offer._button.Get(), offer._coinJoinButton.Get(), offer._adsJoinButton.Get()})
            EXPECT_EQ(b->GetSceneObject().IsActiveSelf(), b == c.shown);
        EXPECT_EQ(Content(offer), "Be the first to finish <color=#C2410C>level 27</color> and win the grand prize!");
        EXPECT_FALSE(offer.IsLocked());
    }
    // Still the 50 set before the loop; only the payment type changed from case to case.
    EXPECT_EQ(offer._coinCostText->GetText(), "50");

    // Shown straight over an unlocked offer, so the popup must swap its two groups and drop the
    // join button, not just change the text.
    offer.AnimateShowLocked(11, nullptr);
    Step(30);
    EXPECT_TRUE(offer.IsLocked());
    EXPECT_EQ(Content(offer), "Reach <color=#C2410C>level 11</color> to unlock Race Mode");
    EXPECT_EQ(offer.JoinButton(), nullptr);
    EXPECT_FALSE(offer._unlockedGroup->IsActiveSelf());
    EXPECT_TRUE(offer._lockedGroup->IsActiveSelf());
}

// Each card starts below its place at scale 0 and is in place, grown and opaque after its 0.7 s move; the lost
// result's card only fades in where it is.
TEST_F(RaceMenuPopupsTest, EachPopupMovesInFromItsOwnPlaceBelow) {
    struct Case {
        const char* name;
        MenuPopup* popup;
        // A function, so that the show runs inside the loop and the card can be read right after
        // it. The result popup comes twice, which also shows that it starts afresh after a hide.
        std::function<void()> show;
        engine::Vec2 from;
        float fromScale;
    };
    const std::vector<Case> cases{
        {"offer", menu->_raceOfferPopup.Get(), [&] { menu->_raceOfferPopup->AnimateShowUnlocked(race, 11, nullptr); }, {0, -120}, 0},
        {"result won", menu->_raceResultPopup.Get(), [&] { menu->_raceResultPopup->AnimateShow(Bag(10, 0), 1, 10, 0, nullptr); }, {0, -160}, 0},
        {"result lost", menu->_raceResultPopup.Get(), [&] { menu->_raceResultPopup->AnimateShow(std::nullopt, 4, 0, 0, nullptr); }, {0, 0}, 1},
        {"cooldown", menu->_raceCooldownPopup.Get(), [&] { menu->_raceCooldownPopup->AnimateShow(race); }, {0, -150}, 0},
        {"progress", menu->_raceProgressPopup.Get(), [&] { menu->_raceProgressPopup->AnimateShowProgress(race); }, {0, -120}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RectTransform& card = *c.popup->_contentRectTransform;
        c.show();
        // No step has run yet: the show itself must put the card at its start, or it would be seen
        // for a frame at its old place.
        EXPECT_EQ(card.GetAnchoredPosition(), c.from);
        EXPECT_EQ(card.GetLocalScale().x, c.fromScale);
        // 45 steps, just past the 42 of the 0.7 s move. The values are compared exactly, so the
        // animation has to end on its target and not merely near it.
        Seconds(0.75f);
        EXPECT_EQ(card.GetAnchoredPosition(), engine::Vec2(0, 0));
        EXPECT_EQ(card.GetLocalScale().x, 1.f);
        EXPECT_EQ(c.popup->_canvasGroup->GetAlpha(), 1.f);
        c.popup->AnimateHide();
        // At 0.4 s the 0.45 s fade is still on its way; 0.1 s later, at 0.5 s in all, it must be
        // over and the popup must no longer take input.
        Seconds(0.4f);
        EXPECT_GT(c.popup->_canvasGroup->GetAlpha(), 0.f) << "a 0.45 s fade";
        Seconds(0.1f);
        EXPECT_EQ(c.popup->_canvasGroup->GetAlpha(), 0.f);
        EXPECT_FALSE(c.popup->_canvasGroup->GetInteractable());
    }
}

// The offer's balloons list the amounts of their rank's prize, a row per kind above 0, and start hidden.
TEST_F(RaceMenuPopupsTest, ABalloonShowsARowForEachAmountAboveZero) {
    RaceOfferPopup& offer = *menu->_raceOfferPopup;
    // The box knows its balloon by a more general type; the rows belong to RewardBalloon, so the
    // cast has to succeed before they can be read.
    auto* balloon = dynamic_cast<RewardBalloon*>(offer._rewardBoxes[0]->balloon.Get());
    ASSERT_TRUE(balloon);
    EXPECT_FALSE(balloon->IsShow());
    EXPECT_EQ(balloon->GetSceneObject().GetTransform().GetLocalScale().x, 0.f);
    struct Case {
        GameItem reward;
        std::array<const char*, RewardBalloon::kRowCount> rows;  // nullptr: the row is hidden
    } cases[] = {
        {Bag(0, 2), {nullptr, "2", nullptr, nullptr, nullptr}},
        {Bag(1200, 5, 1, 2, 3), {"1200", "5", "1", "2", "3"}},
        {Bag(0, 0, 0, 0, 4), {nullptr, nullptr, nullptr, nullptr, "4"}},
    };
    for (const Case& c : cases) {
        // Every rank gets the same prize, so it doesn't matter which one the first box reads.
        race._rewards.assign(3, c.reward);
        offer.AnimateShowUnlocked(race, 11, nullptr);
        for (size_t i = 0; i < RewardBalloon::kRowCount; ++i) {
            SCOPED_TRACE(i);
            // Checked without a step, as the show fills the rows at once. The cases alternate
            // short and full prizes, so a row hidden in one must come back in the next and the
            // other way round.
            EXPECT_EQ(balloon->rows[i]->IsActiveSelf(), c.rows[i] != nullptr);
            if (c.rows[i]) {
                EXPECT_EQ(balloon->rowTexts[i]->GetText(), c.rows[i]);
            }
        }
    }
}

TEST_F(RaceMenuPopupsTest, OneBalloonAtATimeAndEachShowStartsWithNone) {
    RaceOfferPopup& offer = *menu->_raceOfferPopup;
    // Two boxes are needed to switch between, and each needs a reward, because a box without one
    // is hidden.
    ASSERT_GE(offer._rewardBoxes.size(), 2u);
    ASSERT_GE(race._rewards.size(), offer._rewardBoxes.size());
    const auto& boxes = offer._rewardBoxes;
    offer.AnimateShowUnlocked(race, 12, nullptr);
    Step(30);
    for (const auto& box : boxes) EXPECT_FALSE(BalloonShown(box));
    boxes[0]->buttons[0]->Press();
    EXPECT_TRUE(BalloonShown(boxes[0]));
    boxes[0]->buttons[0]->Press();
    EXPECT_FALSE(BalloonShown(boxes[0])) << "a second tap hides it";
    // Opens the first box again, so that the second box's tap has an open balloon to close.
    boxes[0]->buttons[0]->Press();
    boxes[1]->buttons[0]->Press();
    EXPECT_TRUE(BalloonShown(boxes[1]));
    EXPECT_FALSE(BalloonShown(boxes[0])) << "another box's tap hides the first";
    Step(30);
    // The second box's balloon is still open at this point. The new show must close it at once:
    // flag and scale are read before any step.
    offer.AnimateShowUnlocked(race, 12, nullptr);
    for (const auto& box : boxes) EXPECT_FALSE(BalloonShown(box)) << "hidden again at the next show";
    EXPECT_EQ(boxes[1]->balloon->GetSceneObject().GetTransform().GetLocalScale().x, 0.f);
}

TEST_F(RaceMenuPopupsTest, FewerRewardsThanBoxesHideTheExtraBoxes) {
    RaceOfferPopup& offer = *menu->_raceOfferPopup;
    // One reward is left for the first box; the boxes from index 1 on must go.
    race._rewards.resize(1);
    offer.AnimateShowUnlocked(race, 12, nullptr);
    Step(5);
    for (size_t i = 0; i < offer._rewardBoxes.size(); ++i) EXPECT_EQ(offer._rewardBoxes[i]->GetSceneObject().IsActiveSelf(), i == 0);
}

TEST_F(RaceMenuPopupsTest, TheOfferCloseHidesThenCallsBackAndItsParticlesRunOnlyWhileShown) {
    RaceOfferPopup& offer = *menu->_raceOfferPopup;
    // The particles must not run on their own once the menu is open; only the show starts them.
    EXPECT_FALSE(offer._particles->IsEmitting());
    bool hiddenFirst = false;
    int closes = 0;
    // Notes whether the popup was already hidden at the moment of the call, which a check after
    // Press() could not tell. The function holds references to two locals, so it is disconnected
    // before they end.
    auto closed = offer.CloseCallback.Add(*menu, [&] {
        hiddenFirst = !offer.IsShow();
        ++closes;
    });
    offer.AnimateShowUnlocked(race, 12, nullptr);
    Step(30);
    EXPECT_TRUE(offer.IsShow());
    EXPECT_TRUE(offer._particles->IsEmitting());
    offer._closeButton->Press();
    // No step since the press: the callback comes from within it and doesn't wait for the fade,
    // which the 60 steps below cover.
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(hiddenFirst);
    EXPECT_FALSE(offer._particles->IsEmitting());
    Step(60);
    EXPECT_EQ(offer._canvasGroup->GetAlpha(), 0.f);
    closed.Disconnect();
}

TEST_F(RaceMenuPopupsTest, TheResultShowsTheRanksMedalAndTextAndTheWinsRowsWithoutFreeze) {
    RaceResultPopup& result = *menu->_raceResultPopup;
    struct Case {
        int rank;
        bool win;
        // The index in the list of its own panel. Winners count from rank 1, so rank 3 is medal 2;
        // losers count from rank 4, so rank 4 is medal 0 and rank 5 is medal 1.
        int medal;
        const char* text;
    };
    for (const Case& c : {Case{1, true, 0, "You won the 1st place!"}, Case{3, true, 2, "You won the 3rd place!"},
                          Case{4, false, 0, "So close! Try again in the next race."},
                          Case{5, false, 1, "So close! Try again in the next race."}}) {
        SCOPED_TRACE(c.rank);
        // A lost race passes no reward at all; the win passes 0 coins, so that one of its rows has
        // to hide.
        result.AnimateShow(c.win ? std::optional<GameItem>(Bag(0, 2, 1, 3, 4)) : std::nullopt, c.rank, 10, 20, nullptr);
        Step(5);
        EXPECT_EQ(result._winPanel->IsActiveSelf(), c.win);
        EXPECT_EQ(result._losePanel->IsActiveSelf(), !c.win);
        const auto& medals = c.win ? result._winMedals : result._loseMedals;
        for (size_t i = 0; i < medals.size(); ++i) EXPECT_EQ(medals[i]->IsActiveSelf(), static_cast<int>(i) == c.medal) << i;
        EXPECT_EQ(Content(result), c.text);
        if (c.win) {
            // Coins are 0, so row 0 is hidden; hammers 2, solve 1 and eraser 3 show. The 4 freezes
            // in the bag have no row in this popup.
            const std::array<bool, RaceResultPopup::kRowCount> rows{false, true, true, true};
            for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(result._rewardRows[i]->IsActiveSelf(), rows[i]) << "row " << i;
            EXPECT_EQ(result._rewardRowTexts[1]->GetText(), "2");
            EXPECT_EQ(result._rewardRowTexts[3]->GetText(), "3");
        }
        result.CompleteHide();
        Step(2);
    }
}

TEST_F(RaceMenuPopupsTest, TheWinFliesCoinsAndHammersIntoTheCountersBeforeItsCloseButtonGrows) {
    RaceResultPopup& result = *menu->_raceResultPopup;
    CurrencyView& coins = *menu->_hardCurrencyView;
    CurrencyView& hammers = *menu->_townCurrencyView;
    // The counters start where the wallet stood before the win. The show is given the totals to
    // reach: 100 + 40 = 140 coins and 7 + 5 = 12 hammers.
    coins.ImmediateValue(100);
    hammers.ImmediateValue(7);
    result.AnimateShow(Bag(40, 5), 2, 140, 12, nullptr);
    // The card takes 0.7 s and a pause of 0.5 s follows, so icons are due from 1.2 s: none at 0.7
    // s, some at 1.3 s.
    Seconds(0.7f);
    EXPECT_EQ(Flying(), 0u) << "nothing before the panel is in and the half second passed";
    EXPECT_EQ(ScaleOf(*result._button), 0.f);
    Seconds(0.6f);
    EXPECT_GT(Flying(), 0u) << "icons spawned at the rows";
    EXPECT_EQ(ScaleOf(*result._button), 0.f);
    ASSERT_TRUE(StepUntil([&] { return coins.CurrentValue() == 140 && hammers.CurrentValue() == 12; }, 600));
    EXPECT_LT(ScaleOf(*result._button), 1.f) << "the close button waits for the counters";
    ASSERT_TRUE(StepUntil([&] { return ScaleOf(*result._button) == 1.f; }, 120));
    result._button->Press();
    EXPECT_FALSE(result.IsShow());

    // A second win on top of the first: 140 + 40 = 180 coins and 12 + 5 = 17 hammers.
    result.AnimateShow(Bag(40, 5), 1, 180, 17, nullptr);
    Seconds(1.4f);
    ASSERT_GT(Flying(), 0u);
    // Cuts the win off while its icons are flying. They must be gone after two steps, and the coin
    // counter must still get to 180, so an interrupted flight loses nothing on the display.
    result.AnimateShow(std::nullopt, 4, 0, 0, nullptr);
    Step(2);
    EXPECT_EQ(Flying(), 0u) << "a new show lands the icons still out";
    EXPECT_TRUE(StepUntil([&] { return coins.CurrentValue() == 180; }, 120));
}

TEST_F(RaceMenuPopupsTest, AWinWithoutItsRewardShowsNoRowsAndFliesNothing) {
    RaceResultPopup& result = *menu->_raceResultPopup;
    // Rank 2 makes it a win even though no reward comes with it. With nothing to fly there are no
    // counters to wait for, and the close button grows directly.
    result.AnimateShow(std::nullopt, 2, 10, 20, nullptr);
    for (const auto& row : result._rewardRows) EXPECT_FALSE(row->IsActiveSelf());
    Seconds(1.7f);  // the card's 0.7 s, the half second, the button's 0.4 s
    EXPECT_EQ(Flying(), 0u);
    EXPECT_EQ(ScaleOf(*result._button), 1.f);
}

TEST_F(RaceMenuPopupsTest, TheLoseCloseButtonGrowsFromPointEightSeconds) {
    RaceResultPopup& result = *menu->_raceResultPopup;
    result.AnimateShow(std::nullopt, 4, 10, 20, nullptr);
    EXPECT_EQ(ScaleOf(*result._contentRectTransform), 1.f) << "the lose card does not scale";
    // 47 steps, one short of the 48 that make 0.8 s, so the button must still be at 0. Another 6
    // steps take it past the start and 24 more past the end of its 0.4 s growth.
    Seconds(0.78f);
    EXPECT_EQ(ScaleOf(*result._button), 0.f);
    Seconds(0.1f);
    EXPECT_GT(ScaleOf(*result._button), 0.f);
    Seconds(0.4f);
    EXPECT_EQ(ScaleOf(*result._button), 1.f);
}

TEST_F(RaceMenuPopupsTest, TheCooldownCountsEverySecondFromTheShowUntilItsHide) {
    RaceCooldownPopup& cooldown = *menu->_raceCooldownPopup;
    auto timerText = [&] { return cooldown._timerView->_timerText->GetText(); };
    RaceData other = race;
    // Puts the race's end 600 s into the past, so its cooldown has run for ten minutes.
    race._startEpoch = LocalEpoch() - race._raceDuration - 600;
    race._isEnded = true;
    // Started an hour earlier, so its cooldown has 3600 s less to go. The two texts differ, and a
    // timer left over from the first show would be noticed.
    other._startEpoch = race._startEpoch - 3600;
    other._isEnded = true;
    ASSERT_GT(other.CooldownRemaining(), 0);
    cooldown.AnimateShow(other);
    // Shown over a popup that is already counting: this show has to replace the first race's
    // timer, not add a second one.
    cooldown.AnimateShow(race);
    const std::string atShow = IntExtension::FormatTime(race.CooldownRemaining());
    EXPECT_EQ(timerText(), atShow);
    // Changes the time the remaining seconds are worked out from, without letting the popup
    // update. The text may change only when its own one-second tick comes.
    clock.Advance(engine::TimeSpan::FromSeconds(120));
    Seconds(0.9f);
    EXPECT_EQ(timerText(), atShow) << "the first update comes a second after the show";
    // 1.1 s since the show, just past the first tick.
    Seconds(0.2f);
    EXPECT_EQ(timerText(), IntExtension::FormatTime(race.CooldownRemaining())) << "only the last show's race is counted";
    clock.Advance(engine::TimeSpan::FromSeconds(120));
    Seconds(1);
    EXPECT_EQ(timerText(), IntExtension::FormatTime(race.CooldownRemaining()));

    int skips = 0, closes = 0;
    auto skipped = cooldown.SkipCallback.Add(*menu, [&] { ++skips; });
    auto closed = cooldown.CloseCallback.Add(*menu, [&] { ++closes; });
    // The skip button only calls back; the popup stays and goes on counting, unlike after the
    // close button below.
    cooldown._button->Press();
    EXPECT_EQ(skips, 1);
    EXPECT_TRUE(cooldown.IsShow()) << "the skip leaves it to the menu";
    EXPECT_TRUE(cooldown.IsCounting());
    cooldown._closeButton->Press();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(cooldown.IsShow());
    EXPECT_FALSE(cooldown.IsCounting());
    const std::string atClose = timerText();
    // The remaining time has moved on by two minutes and the steps would allow two more ticks, so
    // an unchanged text means that the counting has stopped.
    clock.Advance(engine::TimeSpan::FromSeconds(120));
    Seconds(2);
    EXPECT_EQ(timerText(), atClose) << "stopped by the close";
    skipped.Disconnect();
    closed.Disconnect();
}

TEST_F(RaceMenuPopupsTest, TheHomeButtonLaysOutItsLineByIconAndPulsesOnlyWhileTheRaceRunsOrWaits) {
    RaceHomeButton& button = *menu->_homeManager->_raceButton;
    engine::RectTransform& text = *button._text->GetSceneObject().GetRectTransform();
    engine::Transform& icon = button._pulseTarget->GetTransform();
    struct Case {
        const char* name;
        int64_t endsIn;  // seconds from now to the race end (negative: ended that long ago)
        bool ended;
        bool withIcon;
        bool pulse;
        std::string text;
    };
    RaceData r = race;
    // 17,999 s are 4 h, 59 min and 59 s, and the seconds are dropped. "finished" is a race whose
    // time is up but which is not marked as ended; with exactly 0 s left it still counts as
    // running and its text is empty. The cooldown case ended 45 s less than a full cooldown ago,
    // which leaves 45 s.
    const std::vector<Case> cases{
        {"running, 17,999 s left", 17999, false, true, true, "4h 59m"},
        {"finished", -10, false, false, true, "FINISHED"},
        {"cooldown, 45 s left", -(static_cast<int64_t>(r._cooldownDuration) - 45), true, true, false, "45s"},
        {"running, no time left yet", 0, false, true, true, ""},
        {"ready", 0, false, false, false, "READY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaceData shown = race;
        // The ready case keeps the race as copied, since giving it a start would make it a running
        // or finished one.
        if (std::string(c.name) != "ready") {
            // Works back from the wanted end: start + duration = now + endsIn. With endsIn = -10
            // the race ended ten seconds ago.
            shown._startEpoch = LocalEpoch() + c.endsIn - shown._raceDuration;
            shown._startLevelNumber = 12;
            shown._isEnded = c.ended;
        }
        button.UpdateView(shown);  // checked before the home screen's own tick shows the real race again
        EXPECT_EQ(button._text->GetText(), c.text);
        EXPECT_EQ(button._iconImage->GetSceneObject().IsActiveSelf(), c.withIcon);
        // Beside the icon the text is 20 units narrower and sits 10 further right, so around a
        // centred pivot its right edge stays where it is and the room is won on the left.
        EXPECT_EQ(text.GetSizeDelta(), c.withIcon ? engine::Vec2(-28, 28) : engine::Vec2(-8, 28));
        EXPECT_EQ(text.GetAnchoredPosition(), c.withIcon ? engine::Vec2(10, 0) : engine::Vec2(0, 0));
        EXPECT_EQ(button.IsPulsing(), c.pulse);
        // Each still case follows a pulsing one, so the update has to stop a running pulse and put
        // the scale back, not merely start none.
        if (!c.pulse) {
            EXPECT_EQ(icon.GetLocalScale().x, 1.f) << "back to the pulse's from-scale";
        }
    }
    // A scene without a dot: the view goes on without it.
    engine::Ref<engine::SceneObject> dot = button._notifGO;
    // Taken away only for this one update. The reference kept above is put back at the end, so the
    // home screen has its dot again for whatever it does later.
    button._notifGO = nullptr;
    button.UpdateView(race);
    EXPECT_EQ(button._text->GetText(), "READY");
    button._notifGO = dot;
}

}  // namespace
