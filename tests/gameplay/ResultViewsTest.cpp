/*
 * Drives the win, challenge-win and fail screens directly, feeding each made-up result data and
 * reading back what it shows. A show returns an entrance animation that a test may finish by
 * force. After that, and after the flight of rewards into their counters where there is one, the
 * screen raises its pre-button callback, and only then do the tests bring in the buttons. The win
 * and challenge screens share one callback counter, and the tests steer doubling through switches
 * in the live economy config.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "foundation/config/DataEditor.h"
#include "game/CurrencyView.h"
#include "game/GameFixture.h"
#include "gameplay/FailResultView.h"
#include "gameplay/WinChallengeResultView.h"
#include "gameplay/WinResultView.h"

using namespace kinloom;

namespace {

// The win and fail screens on their own, over an empty canvas, on the shipped economy.
class ResultViewsTest : public GameTest {
protected:
    void SetUp() override {
        StartShipped();
        canvas = &engine::SceneObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        win = &WinResultView::Build(*canvas);
        challenge = &WinChallengeResultView::Build(*canvas);
        fail = &FailResultView::Build(*canvas);
        // The casts give the braced list one element type, since the two pointers differ. The fail
        // view is left out, so a test that needs its callback subscribes by itself.
        for (BaseWinResultView* v : {static_cast<BaseWinResultView*>(win), static_cast<BaseWinResultView*>(challenge)})
            v->PreButtonShowCallback.Add(*v, [this] { ++preButtonShows; });
        Step();
    }
    static config::General& Economy() { return *DataEditor::Economy::General; }
    // The fixed numbers are starting balances: 10 for the town counter, 100 for coins and 7 for
    // events. A win with 40 coins, 3 hammers and 6 events should therefore end at 140, 13 and 13.
    static WinResultData WinOf(std::vector<SimpleGameItem> rewards, int eventReward = 0, GameplayMode mode = GameplayMode::Default) {
        return WinResultData(true, 10, 100, 5, 7, eventReward, std::move(rewards), mode);
    }
    // Shown to its end, the fly-in included.
    void Play(engine::tween::Sequence entrance) {
        // The count is taken before Complete() because a show without rewards raises the callback
        // inside that call. The counter also keeps growing over a test, so only a rise above this
        // value proves that this show has ended.
        const int before = preButtonShows;
        entrance.Complete();
        StepUntil([&] { return preButtonShows > before; }, 60 * 6);
    }

    engine::SceneObject* canvas = nullptr;
    WinResultView* win = nullptr;
    WinChallengeResultView* challenge = nullptr;
    FailResultView* fail = nullptr;
    // Raised by both the win and the challenge screen, so a test that uses both must compare it
    // with an earlier value.
    int preButtonShows = 0;
};

TEST_F(ResultViewsTest, WhenTheDoubleIsOffered) {
    const std::vector<SimpleGameItem> coins{SimpleGameItem::Coins(40)}, mixed{SimpleGameItem::Coins(40), SimpleGameItem::Hammers(2)};
    struct Case {
        const char* name;
        std::vector<SimpleGameItem> rewards;
        GameplayMode mode;
        bool coinDoubling, dailySwitch, storySwitch;
        bool win, challengeWin;  // WinResultView, WinChallengeResultView
    };
    // In the default mode any reward but coins allows the double, while coins alone need the coin
    // switch. The two screens then differ: the win screen obeys the daily switch and ignores the
    // story one, and the challenge screen does the reverse. The daily and story rows set those two
    // switches to opposite values, so reading the wrong one gives the wrong answer.
    const Case cases[] = {
        {"no rewards", {}, GameplayMode::Default, true, true, true, false, false},
        {"coins only, coins not doubled", coins, GameplayMode::Default, false, true, true, false, false},
        {"coins only, coins doubled", coins, GameplayMode::Default, true, false, false, true, true},
        {"hammers too", mixed, GameplayMode::Default, false, false, false, true, true},
        {"daily challenge, switch off", mixed, GameplayMode::DailyChallenge, true, false, true, false, true},
        {"daily challenge, switch on", mixed, GameplayMode::DailyChallenge, true, true, false, true, true},
        {"story, switch off", mixed, GameplayMode::StoryClassic, true, true, false, true, false},
        {"story graph, switch on", mixed, GameplayMode::StoryGraph, true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Economy().LevelCanDoubleCoins = c.coinDoubling;
        Economy().DailyChallengeCanDoubleRewards = c.dailySwitch;
        Economy().StoryCanDoubleRewards = c.storySwitch;
        // The entrance is left running: whether a double is offered is known as soon as the show
        // is called, and the next case's show ends this one.
        win->AnimateShow(WinOf(c.rewards, 0, c.mode));
        EXPECT_EQ(win->HaveDoubleRewards(), c.win);
        challenge->AnimateShow(WinChallengeResultData(2, 100, c.rewards, 5, 7, 0, c.mode));
        EXPECT_EQ(challenge->HaveDoubleRewards(), c.challengeWin);
    }
}

TEST_F(ResultViewsTest, AWinWithoutRewardsShowsTheCountersAndRaisesTheButtonsAtOnce) {
    auto entrance = win->AnimateShow(WinOf({}));
    Step(2);
    EXPECT_EQ(preButtonShows, 0);
    // With nothing to fly, the callback comes within this call and no further frame is needed.
    entrance.Complete();
    EXPECT_EQ(preButtonShows, 1) << "no fly-in to wait for";
    EXPECT_FALSE(win->IsRewardBarShown());
    EXPECT_EQ(win->ShownRewardSlots(), 0);
    win->AnimateShowButton().Complete();
    EXPECT_FALSE(win->IsDoubleButtonShown());
    EXPECT_TRUE(win->IsButtonShown(win->_actionButton));
}

TEST_F(ResultViewsTest, RewardsFlyIntoTheirCountersAndSlotsBeyondTheRewardsHide) {
    Economy().LevelCanDoubleCoins = true;
    Play(win->AnimateShow(WinOf({SimpleGameItem::Coins(40), SimpleGameItem::Hammers(3)}, 6)));
    EXPECT_EQ(win->ShownRewardSlots(), 2);
    EXPECT_TRUE(win->IsRewardBarShown());
    // Coins, hammers and the event reward each fly as one group. The event reward takes no slot,
    // which is why only two slots show.
    EXPECT_EQ(win->LastFlyInCount(), 3);
    // The counters are still running when the callback comes, so they get time to reach their
    // final values: 100 + 40, 10 + 3 and 7 + 6.
    Step(120);
    EXPECT_EQ(win->_hardCurrency.view->CurrentValue(), 140);
    EXPECT_EQ(win->_townCurrency.view->CurrentValue(), 13);
    EXPECT_EQ(win->_eventCurrency.view->CurrentValue(), 13);
    win->AnimateShowButton().Complete();
    EXPECT_TRUE(win->IsDoubleButtonShown());

    // More rewards than slots: the slots show the first ones.
    std::vector<SimpleGameItem> many;
    // The amounts 1 to 6 differ, so a slot's text tells which reward it holds.
    for (int i = 1; i <= 6; ++i) many.push_back({GameItemType::Hint, i});
    Play(win->AnimateShow(WinOf(many)));
    EXPECT_EQ(win->ShownRewardSlots(), static_cast<int>(win->rewardViews.size()));
    EXPECT_EQ(win->SlotText(0), "1");
}

TEST_F(ResultViewsTest, WithoutCoinDoublingTheDoubleKeepsCoinsAndEventsAndFliesHammersOnly) {
    Play(win->AnimateShow(WinOf({SimpleGameItem::Coins(40), SimpleGameItem::Hammers(3)}, 6)));
    const std::string coinText = win->SlotText(0);
    // The argument decides whether the event reward doubles too: false leaves it at 6, and true
    // further down makes it 12. Coins stay as they are because this test leaves the coin switch at
    // its shipped value. Hammers go from 3 to 6, and only the extra 3 fly, taking the town counter
    // from 13 to 16.
    win->DoubleReward(false).Complete();
    EXPECT_EQ(win->SlotText(0), coinText);
    EXPECT_EQ(win->SlotText(1), "6");
    EXPECT_EQ(win->EventAmountText(), "6");
    EXPECT_EQ(win->LastFlyInCount(), 1) << "hammers only";
    Step(150);
    EXPECT_EQ(win->_townCurrency.view->CurrentValue(), 10 + 2 * 3);
    EXPECT_EQ(win->_hardCurrency.view->CurrentValue(), 140);

    win->DoubleReward(true).Complete();
    EXPECT_EQ(win->EventAmountText(), "12");

    // The challenge screen has no hammers: nothing flies.
    Play(challenge->AnimateShow(WinChallengeResultData(3, 100, {SimpleGameItem::Coins(40)}, 5, 7, 6, GameplayMode::Challenge)));
    challenge->DoubleReward(false).Complete();
    EXPECT_EQ(challenge->LastFlyInCount(), 0);
}

TEST_F(ResultViewsTest, StarsEnterForTheirCountOnly) {
    for (int stars : {0, 2, 3}) {
        Play(challenge->AnimateShow(WinChallengeResultData(stars, 100, {}, 0, 0, 0, GameplayMode::Challenge)));
        EXPECT_EQ(challenge->LitStars(), stars);
    }
}

TEST_F(ResultViewsTest, FlyInsSpreadOverAtMostASecondAndAHalf) {
    EXPECT_FLOAT_EQ(win->SpawnIntervalFor(60), 0.025f);
    EXPECT_FLOAT_EQ(win->SpawnIntervalFor(20), 0.05f);
    EXPECT_FLOAT_EQ(win->SpawnIntervalFor(30), 0.05f);
}

TEST_F(ResultViewsTest, ASecondShowCompletesTheFirstAtOnce) {
    win->AnimateShow(WinOf({SimpleGameItem::Coins(40)}));
    Step(3);
    win->AnimateShow(WinOf({}));
    // One and not two: the second show has forced the first to its end, but its own entrance is
    // still running.
    EXPECT_EQ(preButtonShows, 1) << "the first entrance and its fly-in ended at once";
    EXPECT_EQ(win->Data()->Rewards.size(), 0u);
}

TEST_F(ResultViewsTest, TheFailViewRaisesItsCallbackAfterItsEntranceAndChoosesItsTitle) {
    int raised = 0;
    fail->PreButtonShowCallback.Add(*fail, [&] { ++raised; });
    auto entrance = fail->AnimateShow(true, false);
    EXPECT_EQ(raised, 0);
    entrance.Complete();
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(fail->ButtonsShown());
    EXPECT_FALSE(fail->_homeButton->GetSceneObject().IsActiveSelf());
    fail->AnimateShowButton().Complete();
    EXPECT_TRUE(fail->ButtonsShown());
    fail->SetTitleShow(true);
    EXPECT_TRUE(fail->_timeTitle->IsActiveSelf());
    EXPECT_FALSE(fail->_livesTitle->IsActiveSelf());
    // With one title gone the call must leave the other alone, so the lives title stays hidden as
    // the call before left it.
    fail->_timeTitle = nullptr;
    fail->SetTitleShow(false);
    EXPECT_FALSE(fail->_livesTitle->IsActiveSelf()) << "nothing changes without both titles";
}

}  // namespace
