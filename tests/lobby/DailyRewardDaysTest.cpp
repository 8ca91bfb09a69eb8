/*
 * Checks how the daily reward window presents its seven days: the state of each item, the parts
 * and amounts it shows, the opening of the seventh day's gift, and the doubled and claim
 * animations. Each test gets the window from Window(), shows it for a day index from 0 to 6 and
 * steps frames to follow what moves. One window serves all shows within a test, so Hide() comes
 * between cases to let the next show begin from a closed window. Indexes out of range are tested
 * last and open nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/challenges/BaseDailyRewardItemNew.h"
#include "features/challenges/DailyRewardWindow.h"
#include "features/race/RaceOfferWindow.h"
#include "foundation/config/DataEditor.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"

using namespace kinloom;
using S = DailyRewardItemState;

namespace {

// A null reference counts as off.
bool On(const engine::Ref<engine::SceneObject>& o) { return o && o->IsActiveSelf(); }

// The lobby's daily reward window made once, shown as the home popup chain would for the day a case gives.
class DailyRewardDaysTest : public lobbytest::LobbyTest {
protected:
    // Boots and loads on the first call and hands back the same window afterwards. An open race
    // offer is hidden first, with frames for it to leave, so it doesn't stand in front. The wait
    // uses EXPECT because ASSERT can't be used in a function that returns a value.
    DailyRewardWindow& Window() {
        if (!window) {
            BootTo(12);
            Step(60);
            if (Root().RaceOffer()->IsOpen()) Root().RaceOffer()->Get()->AnimateHide();
            Step(40);
            engine::Task<engine::Ref<DailyRewardWindow>> made = Root().DailyReward()->GetAsync();
            EXPECT_TRUE(StepUntil([&] { return made.IsDone(); }, 10));
            window = made.Result();
        }
        return *window;
    }
    // Needs an earlier call to Window(), as it uses the pointer unchecked. The 40 frames let the
    // hide finish.
    void Hide() {
        window->AnimateHide();
        Step(40);
    }
    // Texts of the views that are themselves active, in view order. A hidden parent doesn't
    // matter: the seventh day's amounts can be read while its rewards are still covered by the
    // gift.
    static std::vector<std::string> Amounts(BaseDailyRewardItemNew& item) {
        std::vector<std::string> shown;
        for (auto& view : item.itemViews)
            if (view && view->GetSceneObject().IsActiveSelf() && view->amount) shown.push_back(view->amount->GetText());
        return shown;
    }
    // Valid for the special item alone, dayItems[6]. The cast is unchecked, and a normal item
    // passed here would be undefined behaviour.
    static float GiftX(BaseDailyRewardItemNew& item) { return static_cast<SpecialDailyRewardItemNew&>(item).gift->GetTransform().GetLocalPosition().x; }
    static float GiftScale(BaseDailyRewardItemNew& item) { return static_cast<SpecialDailyRewardItemNew&>(item).gift->GetTransform().GetLocalScale().x; }

    engine::Ref<DailyRewardWindow> window;
    // One reward for each of the special item's three views.
    const std::vector<SimpleGameItem> special{SimpleGameItem::Coins(200), SimpleGameItem::Hammers(5), {GameItemType::Hint, 2}};
};

TEST_F(DailyRewardDaysTest, EachDayShowsTheClaimedCurrentAndLockedDaysAndTheDoubleOnlyWhenAllowed) {
    struct Case {
        int dayIndex;
        bool doubling;
    };
    DailyRewardWindow& w = Window();
    ASSERT_EQ(w.dayItems.size(), 7u);
    for (const Case& c : {Case{0, true}, Case{3, true}, Case{6, true}, Case{0, false}, Case{6, false}}) {
        SCOPED_TRACE("day " + std::to_string(c.dayIndex) + (c.doubling ? " doubling" : " no doubling"));
        DataEditor::Economy::General->CanDoubleDailyRewards = c.doubling;
        (void)w.AnimateShow(c.dayIndex, special, {});
        for (int i = 0; i < 7; ++i) {
            // For day 3, items 0 to 2 are Claimed, item 3 is ActiveCollectable and items 4 to 6
            // are Locked. Item 6 as the current day starts as ActiveClaimable instead, because its
            // gift has yet to open. The states are read before any frame is stepped, so
            // AnimateShow must set them at once.
            const S expected = i < c.dayIndex ? S::Claimed : i > c.dayIndex ? S::Locked : i == 6 ? S::ActiveClaimable : S::ActiveCollectable;
            EXPECT_EQ(w.dayItems[i]->ItemState, expected) << "item " << i;
        }
        EXPECT_EQ(w.collectDoubleButton->GetSceneObject().IsActiveSelf(), c.doubling);
        EXPECT_TRUE(w.collectButton->GetInteractable()) << "usable at once, the gift opening or not";
        EXPECT_TRUE(w.collectDoubleButton->GetInteractable());
        Step(30);
        Hide();
    }
}

TEST_F(DailyRewardDaysTest, EachItemShowsWhatItsStateAndKindCall) {
    struct Case {
        int item;  // 0 normal, 6 special
        S state;
        // check and lock are compared on normal items and gift on the special one; a column that
        // doesn't apply to the item is left false and isn't read.
        bool highlight, rewards, check, lock, gift;
    };
    const std::vector<Case> cases{
        {0, S::ActiveCollectable, true, true, false, false, false},
        {0, S::ActiveClaimable, true, true, false, false, false},
        {0, S::Claimed, false, false, true, false, false},
        {0, S::Locked, false, false, false, true, false},
        {6, S::ActiveCollectable, true, true, false, false, false},
        {6, S::ActiveClaimable, true, false, false, false, true},
        {6, S::Claimed, false, true, false, false, false},
        {6, S::Locked, false, false, false, false, true},
    };
    DailyRewardWindow& w = Window();
    (void)w.AnimateShow(0, special, {});
    Step(40);
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item) + " state " + std::to_string(static_cast<int>(c.state)));
        BaseDailyRewardItemNew& item = *w.dayItems[c.item];
        // Sets the state directly, so combinations that a normal show wouldn't give, such as item
        // 0 as ActiveClaimable, are covered too.
        item.SetViewState(c.state);
        EXPECT_EQ(On(item.highlight), c.highlight);
        EXPECT_EQ(On(item.rewardParent), c.rewards);
        // The pointer cast gives null for the special item and so picks the branch. The reference
        // cast below throws if the item is of neither kind.
        if (auto* normal = dynamic_cast<NormalDailyRewardItemNew*>(&item)) {
            EXPECT_EQ(On(normal->check), c.check);
            EXPECT_EQ(On(normal->lockMark), c.lock);
        } else {
            auto& gifted = dynamic_cast<SpecialDailyRewardItemNew&>(item);
            EXPECT_EQ(On(gifted.gift), c.gift);
            // Left half opened: any state puts the box back whole at its rest.
            gifted.gift->GetTransform().SetLocalScale(0.f);
            gifted.gift->GetTransform().SetLocalPosition({0, 0, 0});
            // The same state is set again on purpose: the reset of the gift must happen even when
            // the state doesn't change.
            item.SetViewState(c.state);
            EXPECT_FLOAT_EQ(GiftScale(item), 1.f);
            EXPECT_FLOAT_EQ(GiftX(item), SpecialDailyRewardItemNew::kGiftRestX);
        }
    }
    Hide();
}

TEST_F(DailyRewardDaysTest, ANormalDayShowsItsFirstRewardTheSpecialEveryOneItHasViewsFor) {
    struct Case {
        const char* name;
        int dayIndex;
        std::vector<SimpleGameItem> rewards;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases{
        {"normal, one", 2, {SimpleGameItem::Coins(50)}, {"50"}},
        {"normal, several", 2, {SimpleGameItem::Coins(50), SimpleGameItem::Hammers(3)}, {"50"}},
        {"normal, empty", 2, {}, {}},
        {"special, three", 6, special, {"200", "5", "2"}},
        {"special, more than its views", 6, {SimpleGameItem::Coins(1), SimpleGameItem::Coins(2), SimpleGameItem::Coins(3), SimpleGameItem::Coins(4)}, {"1", "2", "3"}},
        {"special, empty", 6, {}, {}},
    };
    DailyRewardWindow& w = Window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)w.AnimateShow(c.dayIndex, c.rewards, {});
        // Read before any frame runs, so the amounts have to be filled in as the show starts. With
        // four rewards the special item's three views give "1", "2", "3" and the fourth is left
        // out.
        EXPECT_EQ(Amounts(*w.dayItems[c.dayIndex]), c.shown);
        Step(30);
        Hide();
    }
}

TEST_F(DailyRewardDaysTest, TheSeventhDaysGiftOpensAfterTheShowFromTheMiddleWithTheRewardsGrowingIn) {
    DailyRewardWindow& w = Window();
    BaseDailyRewardItemNew& day = *w.dayItems[6];
    (void)w.AnimateShow(6, special, {});
    EXPECT_FLOAT_EQ(GiftX(day), SpecialDailyRewardItemNew::kGiftRestX);
    bool reachedMiddle = false;
    // Starts at full size, so the check below passes only if the rewards were seen smaller after
    // the state changed.
    float smallestRewards = 1;
    // Watches for 240 frames, four seconds at 60 a second, which covers both the show and the
    // opening. Samples count only once the item has turned ActiveCollectable, as this is when the
    // gift gives way to the rewards.
    for (int frame = 0; frame < 60 * 4; ++frame, Step()) {
        if (day.ItemState == S::ActiveCollectable && std::abs(GiftX(day)) < 0.5f) reachedMiddle = true;
        if (day.ItemState == S::ActiveCollectable) smallestRewards = std::min(smallestRewards, day.rewardParent->GetTransform().GetLocalScale().x);
    }
    EXPECT_TRUE(reachedMiddle);
    EXPECT_LT(smallestRewards, 0.05f) << "the rewards start from nothing";
    EXPECT_EQ(day.ItemState, S::ActiveCollectable);
    // The gift ends shrunk to nothing rather than merely hidden, while the rewards end at full
    // size.
    EXPECT_LT(GiftScale(day), 0.01f);
    EXPECT_NEAR(day.rewardParent->GetTransform().GetLocalScale().x, 1.f, 0.01f);
    EXPECT_TRUE(On(day.rewardParent));
    EXPECT_EQ(Amounts(day), (std::vector<std::string>{"200", "5", "2"}));
    Hide();
}

TEST_F(DailyRewardDaysTest, ADoubledCollectShowsTwiceEachCountAndTheClaimChimesTwice02SecondsApart) {
    DailyRewardWindow& w = Window();
    (void)w.AnimateShow(3, {SimpleGameItem::Coins(50)}, {});
    Step(60);
    (void)w.AnimateDoubleReward();
    // 50 x 2 = 100, shown as soon as the animation starts.
    EXPECT_EQ(Amounts(*w.dayItems[3]), std::vector<std::string>{"100"});
    Step(40);
    (void)w.AnimateClaimReward();  // once, so the clip is loaded when the timed one plays
    Step(40);
    // Drops the chimes of the warm-up claim, so that the count below belongs to the timed one.
    engine::Audio::Current().ClearPlayed();
    (void)w.AnimateClaimReward();
    std::vector<int> chimes;
    for (int frame = 0; frame < 40; ++frame, Step()) {
        for (const auto& record : engine::Audio::Current().Played())
            if (record.id == "coin_tick") chimes.push_back(frame);
        // Emptied after each frame, so a chime is noted once, in the frame it was first seen, and
        // not again in the later ones.
        engine::Audio::Current().ClearPlayed();
    }
    // Fatal, because chimes[1] is read next.
    ASSERT_EQ(chimes.size(), 2u);
    // 0.2 x 60 = 12 frames, with one frame of leeway for rounding.
    EXPECT_NEAR(chimes[1] - chimes[0], 12, 1) << "0.2 s at 60 frames a second";
    EXPECT_LE(chimes[0], 2) << "the first at once";
    Hide();
}

TEST_F(DailyRewardDaysTest, ADayOutsideTheItemsIsLoggedNotShownAndTheChainGoesOn) {
    DailyRewardWindow& w = Window();
    // Both edges just outside 0 to 6, and one far beyond.
    for (int dayIndex : {-1, 7, 100}) {
        SCOPED_TRACE(dayIndex);
        // Made anew for each index, so a message logged for one can't satisfy the check of the
        // next.
        engine::LogCapture log;
        int hidden = 0;
        (void)w.AnimateShow(dayIndex, special, [&] { ++hidden; });
        Step(30);
        // The hide callback still runs once although nothing was shown. Whatever waits on it to
        // continue would otherwise stall.
        EXPECT_EQ(hidden, 1);
        EXPECT_FALSE(Root().DailyReward()->IsOpen());
        EXPECT_TRUE(log.Contains("outside the 7 days"));
    }
}

}  // namespace
