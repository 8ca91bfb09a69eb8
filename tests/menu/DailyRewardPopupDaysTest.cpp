/*
 * Drives the seven-day daily reward popup inside an opened old menu and reads its items, buttons
 * and icon spawners directly. Popup() starts the menu on first use, AnimateShow lays out one day
 * for a given bag of rewards, a claim may then be played frame by frame, and Hide() closes the
 * popup before the next case. The animated tests sample transforms once per Step() and turn frame
 * counts into seconds at 60 frames a second. Items 0 to 5 are handled as normal days and item 6 as
 * the special gift day.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/challenges/DailyRewardItem.h"
#include "features/challenges/DailyRewardPopup.h"
#include "foundation/ui/rewards/RewardAnimUtil.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"
#include "game/CurrencyView.h"
#include "foundation/config/DataEditor.h"
#include "menu/OldMenuOnClock.h"

using namespace kinloom;
using S = DailyRewardItemState;

namespace {

bool On(const engine::Ref<engine::SceneObject>& o) { return o && o->IsActiveSelf(); }
// Stricter than On(): the icon must also carry an enabled Image. A normal day's state switches all
// four icon objects on or off together, so the active flag alone can't tell which currencies are
// paid; the image's enabled flag does. A missing icon or a missing Image reads as not drawn.
bool Drawn(const engine::Ref<engine::SceneObject>& icon) {
    auto* image = icon ? icon->GetComponent<engine::ui::Image>() : nullptr;
    return On(icon) && image && image->IsEnabled();
}
float ScaleOf(const engine::Ref<engine::ui::Button>& b) { return b->GetSceneObject().GetTransform().GetLocalScale().x; }
// The four amounts go to the hard, town, solve and eraser currencies in that order, so Bag(40, 6)
// is 40 coins and 6 hammers. Hints and erasers default to none.
GameItem Bag(int coins, int hammers, int hints = 0, int erasers = 0) {
    GameItem item;
    item.AddHardCurrency(coins);
    item.AddTownCurrency(hammers);
    item.AddSolveCurrency(hints);
    item.AddEraserCurrency(erasers);
    return item;
}

// The old menu with its login reward claimed today, so the popup shows only when a case shows it.
class DailyRewardPopupDaysTest : public OldMenuOnClockTest {
protected:
    // Starts and opens the menu on the first call only; later calls in the same test return the
    // same popup with whatever state earlier steps left on it. The reward is marked as claimed
    // before Started(), so the menu never comes up with it due, and the 30 steps let the menu
    // settle before a case shows the popup itself.
    DailyRewardPopup& Popup() {
        if (!menu) {
            SetClaimable(false);
            Started();
            Open();
            Step(30);
        }
        return *menu->_dailyRewardPopup;
    }
    // Cases in a loop share one popup, so each has to close it before the next AnimateShow. The
    // two steps give the menu frames to run after the hide.
    void Hide(DailyRewardPopup& popup) {
        popup.CompleteHide();
        Step(2);
    }
    // The cast is to a reference, so an item of another kind throws std::bad_cast and fails the
    // test at once instead of handing back a null pointer.
    NormalDailyRewardItem& Normal(int i) { return dynamic_cast<NormalDailyRewardItem&>(*Popup()._items[i]); }
    SpecialDailyRewardItem& Special() { return dynamic_cast<SpecialDailyRewardItem&>(*Popup()._items[6]); }
};

TEST_F(DailyRewardPopupDaysTest, EachDayShowsItsStatesAndOnTheSeventhOnlyTheClaimButton) {
    struct Case {
        int dayIndex;
        bool doubling;
    };
    // Nothing is stepped between AnimateShow and the checks below, so item states and button
    // scales must be in place as soon as the call returns, before a frame of the show animation
    // runs.
    DailyRewardPopup& popup = Popup();
    ASSERT_EQ(popup._items.size(), 7u);
    for (const Case& c : {Case{0, true}, Case{4, true}, Case{6, true}, Case{0, false}, Case{6, false}}) {
        SCOPED_TRACE("day " + std::to_string(c.dayIndex) + (c.doubling ? " doubling" : " no doubling"));
        DataEditor::Economy::General->CanDoubleDailyRewards = c.doubling;
        (void)popup.AnimateShow(c.dayIndex, Bag(40, 0));
        for (int i = 0; i < 7; ++i) {
            // Days before the shown one are claimed and days after it are locked. The shown day
            // can be collected directly, except the seventh, which must be claimed first. For
            // dayIndex 4, items 0 to 3 are Claimed, 4 is ActiveCollectable, and 5 and 6 are
            // Locked; for dayIndex 6, items 0 to 5 are Claimed and 6 is ActiveClaimable.
            const S expected = i < c.dayIndex ? S::Claimed : i > c.dayIndex ? S::Locked : i == 6 ? S::ActiveClaimable : S::ActiveCollectable;
            EXPECT_EQ(popup._items[i]->ItemState, expected) << "item " << i;
        }
        const bool giftFirst = c.dayIndex == 6;
        // Buttons are swapped by scale, not by switching their objects off: on the seventh day the
        // claim button stands at 1 and the two collect buttons at 0, and on other days it is the
        // reverse.
        EXPECT_FLOAT_EQ(ScaleOf(popup._claimButton), giftFirst ? 1.f : 0.f);
        EXPECT_FLOAT_EQ(ScaleOf(popup._button), giftFirst ? 0.f : 1.f);
        EXPECT_FLOAT_EQ(ScaleOf(popup._doubleButton), giftFirst ? 0.f : 1.f);
        EXPECT_EQ(popup._claimButton->GetInteractable(), giftFirst);
        // Whether doubling is offered shows in the active flag, apart from the scale. On day 0
        // without doubling the double button has scale 1 and is still hidden because its object is
        // inactive.
        EXPECT_EQ(popup._doubleButton->GetSceneObject().IsActiveSelf(), c.doubling);
        EXPECT_TRUE(popup._button->GetInteractable());
        Hide(popup);
    }
}

TEST_F(DailyRewardPopupDaysTest, EachItemShowsWhatItsStateAndKindCall) {
    struct Case {
        bool special;
        S state;
        bool highlight, rewards, check, lock, gift;
    };
    // A normal item looks the same in both active states. The special one does not:
    // ActiveClaimable still shows the closed gift, ActiveCollectable shows the rewards, and
    // Claimed goes on showing the rewards where a normal day shows a check mark.
    const std::vector<Case> cases{
        {false, S::ActiveCollectable, true, true, false, false, false},
        {false, S::ActiveClaimable, true, true, false, false, false},
        {false, S::Claimed, false, false, true, false, false},
        {false, S::Locked, false, false, false, true, false},
        {true, S::ActiveCollectable, true, true, false, false, false},
        {true, S::ActiveClaimable, true, false, false, false, true},
        {true, S::Claimed, false, true, false, false, false},
        {true, S::Locked, false, false, false, false, true},
    };
    Popup();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.special ? "special " : "normal ") + std::to_string(static_cast<int>(c.state)));
        if (!c.special) {
            NormalDailyRewardItem& item = Normal(1);
            item.SetViewState(c.state);
            EXPECT_EQ(On(item.highlight), c.highlight);
            // The item's state decides for all four icons at once, whatever the day pays; the
            // choice by currency is tested with Drawn() further down.
            for (auto& icon : {item.coinIcon, item.hammerIcon, item.hintIcon, item.eraserIcon}) EXPECT_EQ(On(icon), c.rewards);
            EXPECT_EQ(item.amountText->GetSceneObject().IsActiveSelf(), c.rewards);
            EXPECT_EQ(On(item.check), c.check);
            EXPECT_EQ(On(item.lockMark), c.lock);
            continue;
        }
        SpecialDailyRewardItem& item = Special();
        // As an opening left it half done: the state puts the box back whole at its rest, labels opaque.
        item.giftParent->GetTransform().SetLocalScale(0.f);
        item.giftParent->GetTransform().SetLocalPosition({0, 0, 0});
        engine::Color faded = item.giftLabels[0]->GetColor();
        faded.a = 0;
        item.giftLabels[0]->SetColor(faded);
        item.SetViewState(c.state);
        EXPECT_EQ(On(item.highlight), c.highlight);
        EXPECT_EQ(On(item.rewardParent), c.rewards);
        EXPECT_EQ(On(item.giftParent), c.gift);
        EXPECT_FLOAT_EQ(item.giftParent->GetTransform().GetLocalScale().x, 1.f);
        // The box's resting x is -118, so the zero position set above must have been undone by
        // SetViewState.
        EXPECT_FLOAT_EQ(item.giftParent->GetTransform().GetLocalPosition().x, -118.f);
        EXPECT_FLOAT_EQ(item.giftLabels[0]->GetColor().a, 1.f);
        EXPECT_EQ(item.giftLabels[0]->GetSceneObject().IsActiveSelf(), c.gift) << "the labels go with the gift";
    }
}

TEST_F(DailyRewardPopupDaysTest, ANormalDayShowsTheIconsOfWhatItPaysAndTheLastAmount) {
    struct Case {
        const char* name;
        GameItem reward;
        bool coin, hammer, hint, eraser;
        std::string amount;
    };
    // A normal day has a single amount text, and the last currency present, in the order coins,
    // hammers, hints, erasers, fills it. With 40 coins and 6 hammers both icons are drawn but the
    // text is "6"; with 2 hints and 3 erasers it is "3".
    const std::vector<Case> cases{
        {"coins", Bag(40, 0), true, false, false, false, "40"},
        {"coins and hammers", Bag(40, 6), true, true, false, false, "6"},
        {"hints and erasers", Bag(0, 0, 2, 3), false, false, true, true, "3"},
    };
    DailyRewardPopup& popup = Popup();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)popup.AnimateShow(2, c.reward);
        NormalDailyRewardItem& item = Normal(2);
        EXPECT_EQ(Drawn(item.coinIcon), c.coin);
        EXPECT_EQ(Drawn(item.hammerIcon), c.hammer);
        EXPECT_EQ(Drawn(item.hintIcon), c.hint);
        EXPECT_EQ(Drawn(item.eraserIcon), c.eraser);
        EXPECT_EQ(item.amountText->GetText(), c.amount);
        Hide(popup);
    }
    (void)popup.AnimateShow(6, Bag(300, 10, 2));
    // The seventh day has a row with its own amount for each currency, so the hammers' 10 can be
    // read beside the 300 coins. A currency the bag lacks, here erasers, has its row switched off.
    SpecialDailyRewardItem& gift = Special();
    EXPECT_TRUE(On(gift.coinRow.root));
    EXPECT_TRUE(On(gift.hammerRow.root));
    EXPECT_TRUE(On(gift.hintRow.root));
    EXPECT_FALSE(On(gift.eraserRow.root));
    EXPECT_EQ(gift.hammerRow.amount->GetText(), "10");
    Hide(popup);
}

TEST_F(DailyRewardPopupDaysTest, TheClaimButtonOpensTheGiftThenSwapsForTheCollectButtons) {
    DailyRewardPopup& popup = Popup();
    int claimed = 0;
    engine::Lifetime owner;
    popup.ClaimCallback.Add(owner, [&] { ++claimed; });
    (void)popup.AnimateShow(6, Bag(300, 10, 2));
    Step(40);
    SpecialDailyRewardItem& gift = Special();
    popup._claimButton->Press();
    EXPECT_FALSE(popup._claimButton->GetInteractable());
    // The claim is announced on the press itself, not when the gift has finished opening. The same
    // count is checked again after the animation, so a second call from the opening or the swap
    // would fail the test.
    EXPECT_EQ(claimed, 1);
    bool reachedMiddle = false, labelsFaded = false;
    int frame = 0;
    // Runs until the collect button has grown to full size, for at most 240 frames (4 s). The box
    // moves and the labels fade only for a while, so both are caught by sampling every frame;
    // looking at the end state alone would miss them.
    for (; frame < 60 * 4 && ScaleOf(popup._button) < 0.999f; ++frame, Step()) {
        if (std::abs(gift.giftParent->GetTransform().GetLocalPosition().x) < 0.5f) reachedMiddle = true;
        if (gift.giftLabels[0]->GetColor().a < 0.01f) labelsFaded = true;
        // As long as the gift box is still visible, the collect button must not have begun to
        // grow.
        if (gift.giftParent->GetTransform().GetLocalScale().x > 0.01f) {
            EXPECT_LT(ScaleOf(popup._button), 0.01f) << "the collect buttons wait for the gift, frame " << frame;
        }
    }
    EXPECT_TRUE(reachedMiddle);
    EXPECT_TRUE(labelsFaded);
    // 0.3 + 0.5 + 0.7 + 0.15 + 0.2 + 0.4 s of opening, then 0.4 s of the swap.
    EXPECT_NEAR(frame / 60.f, 2.65f, 0.15f);
    EXPECT_LT(ScaleOf(popup._claimButton), 0.01f);
    EXPECT_FLOAT_EQ(ScaleOf(popup._doubleButton), 1.f);
    EXPECT_NEAR(gift.rewardParent->GetTransform().GetLocalScale().x, 1.f, 0.01f);
    EXPECT_EQ(gift.ItemState, S::ActiveCollectable);
    EXPECT_EQ(claimed, 1);
    Hide(popup);
}

// The seconds from the claim until the first icon of a spawner shows; negative when none shows.
float FirstIconAfter(const std::function<void()>& step, const engine::Ref<SpawnExplodeSpawner>& spawner, int frames,
                     float& otherFirst, const engine::Ref<SpawnExplodeSpawner>& other) {
    auto shown = [](const engine::Ref<SpawnExplodeSpawner>& sp) {
        for (engine::Transform* icon : sp->_parentTransform->Children())
            if (icon->GetLocalScale().x > 0.01f) return true;
        return false;
    };
    float first = -1;
    otherFirst = -1;
    for (int frame = 0; frame < frames; ++frame, step()) {
        if (first < 0 && shown(spawner)) first = frame / 60.f;
        if (otherFirst < 0 && shown(other)) otherFirst = frame / 60.f;
    }
    return first;
}

TEST_F(DailyRewardPopupDaysTest, TheHammersFollowTheCoinsByTheirOwnDelayAndBothCountersReachTheirBalances) {
    struct Case {
        const char* name;
        int coins, hammers;
        // Seconds the hammers' first icon shows after the coins' one; unused when either is missing.
        float hammerLag;
    };
    DailyRewardPopup& popup = Popup();
    RewardAnimUtil& anim = *popup._rewardAnimUtil;
    ASSERT_TRUE(anim._hardCurrencyView && anim._townCurrencyView);
    float coinsAlone = -1, hammersAlone = -1;
    // The order of the cases matters: "coins only" comes first because its start time is the
    // yardstick for the later ones.
    for (const Case& c : {Case{"coins only", 40, 0, 0}, Case{"hammers only", 0, 6, 0}, Case{"coins and hammers", 40, 6, 0.8f},
                          Case{"doubled", 40, 6, 0.8f}}) {
        SCOPED_TRACE(c.name);
        const int multiplier = std::string(c.name) == "doubled" ? 2 : 1;
        (void)popup.AnimateShow(2, Bag(c.coins, c.hammers));
        Step(40);
        // Icons left visible by an earlier case would be read as out at frame 0, so they are
        // shrunk to nothing before the claim.
        for (auto* sp : {anim._hardCurrencyExploder.Get(), anim._townCurrencyExploder.Get()})
            for (engine::Transform* icon : sp->_parentTransform->Children()) icon->SetLocalScale(0);
        (void)popup.AnimateClaimReward(120, 8, multiplier);
        float hammerFirst = -1;
        const float coinFirst = FirstIconAfter([&] { Step(); }, anim._hardCurrencyExploder, 60 * 6, hammerFirst, anim._townCurrencyExploder);
        EXPECT_EQ(coinFirst >= 0, c.coins > 0);
        EXPECT_EQ(hammerFirst >= 0, c.hammers > 0);
        if (c.hammers == 0) coinsAlone = coinFirst;
        else if (c.coins == 0) {
            hammersAlone = hammerFirst;
            EXPECT_NEAR(hammersAlone, coinsAlone, 1.5f / 60) << "without coins the hammers start where the coins would";
        } else {
            // Times come in whole frames, so a frame and a half of tolerance allows a rounding of
            // one frame and no more.
            EXPECT_NEAR(coinFirst, coinsAlone, 1.5f / 60);
            EXPECT_NEAR(hammerFirst - coinFirst, c.hammerLag, 1.5f / 60);
        }
        // The counters start from the balances passed to AnimateClaimReward and end with the
        // multiplied reward added. In the "doubled" case the coins go from 120 to 120 + 2 * 40 =
        // 200 and the hammers from 8 to 8 + 2 * 6 = 20.
        EXPECT_EQ(anim._hardCurrencyView->CurrentValue(), 120 + multiplier * c.coins);
        EXPECT_EQ(anim._townCurrencyView->CurrentValue(), 8 + multiplier * c.hammers);
        Hide(popup);
    }
}

// Few icons come out 0.05 s apart; many come out faster, so a run never lasts past 1.5 s.
TEST_F(DailyRewardPopupDaysTest, ManyIconsComeOutFasterSoTheirRunKeepsToItsCap) {
    struct Case {
        int coins, icons;
        float span;  // from the first icon out to the last
    };
    DailyRewardPopup& popup = Popup();
    RewardAnimUtil& anim = *popup._rewardAnimUtil;
    // 4 coins an icon, at most 50 icons: 50 at 0.05 s would take 2.5 s.
    for (const Case& c : {Case{20, 5, 4 * 0.05f}, Case{200, 50, 49 * 1.5f / 50}}) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins");
        (void)popup.AnimateShow(2, Bag(c.coins, 0));
        Step(40);
        for (engine::Transform* icon : anim._hardCurrencyExploder->_parentTransform->Children()) icon->SetLocalScale(0);
        (void)popup.AnimateClaimReward(120, 8, 1);
        int most = 0;
        float first = -1, last = -1;
        for (int frame = 0; frame < 60 * 2; ++frame, Step()) {
            int out = 0;
            for (engine::Transform* icon : anim._hardCurrencyExploder->_parentTransform->Children())
                if (icon->GetLocalScale().x > 0.01f) ++out;
            if (out > 0 && first < 0) first = frame / 60.f;
            // The time is taken only when the count of visible icons reaches a new high, so it
            // ends as the moment the last icon came out. That needs the first icon to be still
            // visible then; if icons vanished earlier, the peak would stay below the expected
            // count.
            if (out > most) {
                most = out;
                last = frame / 60.f;
            }
        }
        EXPECT_EQ(most, c.icons);
        EXPECT_NEAR(last - first, c.span, 1.5f / 60);
        Hide(popup);
    }
}

// A day of neither coins nor hammers flies nothing, so the day itself grows and settles.
TEST_F(DailyRewardPopupDaysTest, ADayWithNothingToFlyPulsesInstead) {
    struct Case {
        const char* name;
        GameItem reward;
        bool pulses;
    };
    DailyRewardPopup& popup = Popup();
    for (const Case& c : {Case{"hints only", Bag(0, 0, 2), true}, Case{"empty", GameItem(), true}, Case{"coins", Bag(40, 0), false}}) {
        SCOPED_TRACE(c.name);
        (void)popup.AnimateShow(1, c.reward);
        Step(40);
        engine::Transform& day = popup._items[1]->GetSceneObject().GetTransform();
        (void)popup.AnimateClaimReward(120, 8, 1);
        float largest = 0;
        // The peak is recorded over one second because the pulse is over by the end: the scale has
        // to be back at 1 whether the day pulsed or not.
        for (int frame = 0; frame < 60; ++frame, Step()) largest = std::max(largest, day.GetLocalScale().x);
        EXPECT_EQ(largest > 1.1f, c.pulses) << largest;
        EXPECT_NEAR(day.GetLocalScale().x, 1.f, 0.01f);
        Hide(popup);
    }
}

}  // namespace
