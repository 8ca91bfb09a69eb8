/*
 * Checks how the offer, result and cooldown windows behave over time: what they show, when a close
 * button grows, and when callbacks and counting run. Two kinds of time are at work: Step moves
 * frames, and with them tweens and ticks, while the test's clock moves by Advance and decides the
 * time left. Each test makes its window from the registered prefab, shows it with hand-made data,
 * and then mixes steps, presses and checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Clock.h"
#include "engine/ui/ViewBuilder.h"
#include "engine/DateTime.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/race/RaceCooldownWindow.h"
#include "features/race/RaceData.h"
#include "features/race/RaceOfferWindow.h"
#include "features/race/RaceResultWindow.h"
#include "features/race/RaceRewardBoxNew.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/TimerView.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;

namespace {

constexpr int64_t kNow = 1798365600;

// The offer, result and cooldown windows as the registry builds them, on a canvas, on a clock of the test's.
class RaceWindowsTest : public testsupport::GameEngineFixture {
protected:
    // The clock goes in before a window exists, so the windows start on the test's time; the
    // destructor removes it before the member is destroyed.
    RaceWindowsTest() {
        engine::Clock::SetGame(&clock);
        canvas = &engine::SceneObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    ~RaceWindowsTest() override { engine::Clock::SetGame(nullptr); }
    // As the registry makes it: an instance of the window's prefab.
    template <class W>
    W& Make() {
        const engine::Prefab* prefab = GetEngine().GetRegistry().FindWindow(W::Key);
        EXPECT_NE(prefab, nullptr);
        return *engine::Instantiate(*prefab, canvas)->GetComponent<W>();
    }
    // An unlocked race that has not started, for 50 coins, with rewards of 100, 70 and 40 coins.
    // It lasts 3600 s and cools down for 600 s; the cooldown test works out its start time from
    // these two.
    static RaceData Race() {
        RaceData race;
        race._isUnlocked = true;
        race._raceLevelCount = 17;
        race._raceDuration = 3600;
        race._cooldownDuration = 600;
        race._paymentType = PaymentType::HardCurrency;
        race._paymentCost = 50;
        for (int i = 0; i < 3; ++i) race._rewards.push_back(GameItem(engine::Json{{"hard_currency", 100 - 30 * i}}));
        return race;
    }
    static float Scale(const engine::ui::Button& b) { return b.GetSceneObject().GetTransform().GetLocalScale().x; }
    static std::vector<bool> Balloons(const std::vector<engine::Ref<RaceRewardBoxNew>>& boxes) {
        std::vector<bool> out;
        for (const auto& box : boxes) out.push_back(box->balloon->IsShow());
        return out;
    }

    engine::ManualClock clock{engine::DateTime::FromUnixSeconds(kNow)};
    engine::SceneObject* canvas = nullptr;
};

TEST_F(RaceWindowsTest, TheOfferNamesTheLevelToFinishOpensOneBalloonAtATimeAndClosesBeforeItsCallback) {
    RaceOfferWindow& offer = Make<RaceOfferWindow>();
    // Counts the hide callback, so a call that comes too early or twice is noticed as well as a
    // missing one.
    int hidden = 0;
    (void)offer.AnimateShowUnlocked(Race(), 12, [&] { ++hidden; });
    Step(60);
    const std::string text = offer.unlockedDesc->_uiText->GetText();
    // The last level of the race: 17 levels from level 12 on end at 12 + 17 - 1 = 28. The > and <
    // belong to the markup around it, so the level must stand alone inside its tag.
    EXPECT_NE(text.find(">level 28<"), std::string::npos) << text;
    EXPECT_EQ(offer.coinCostText->GetText(), "50");
    // Both buttons say what they do: join for the price, or play the next level.
    EXPECT_EQ(engine::ui::FindChildChecked<engine::ui::Text>(offer.coinJoinButton->GetSceneObject(), "Join")->GetText(), "Join");
    EXPECT_EQ(offer.playLevelLabel->_uiText->GetText(), "Play level 12");
    EXPECT_EQ(Balloons(offer.rewardBoxes), (std::vector<bool>{false, false, false}));
    // The first balloon opens, and the press on the third box must shut it again, which leaves
    // just the last of the three flags true.
    offer.rewardBoxes[0]->buttons[0]->Press();
    offer.rewardBoxes[2]->buttons[0]->Press();
    EXPECT_EQ(Balloons(offer.rewardBoxes), (std::vector<bool>{false, false, true})) << "the others close";
    offer.rewardBoxes[2]->buttons[0]->Press();
    EXPECT_EQ(Balloons(offer.rewardBoxes), (std::vector<bool>{false, false, false})) << "a second tap closes it";

    offer.closeButton->Press();
    EXPECT_EQ(hidden, 0) << "after the fade";
    // The press only starts the fade; the callback and the deactivation are due within these 60
    // frames.
    Step(60);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(offer.GetSceneObject().IsActiveSelf());
    // A show without a callback forgets the last one.
    (void)offer.AnimateShowLocked(11, nullptr);
    Step(60);
    // Complete brings the hide to its end at once. The count staying at 1 shows that the null
    // callback replaced the first one.
    offer.AnimateHide().Complete();
    EXPECT_EQ(hidden, 1);
}

// The close button grows 0.5 s after the entrance: the lose card only fades in (0.3 s), the win card flies in
// (0.7 s).
TEST_F(RaceWindowsTest, TheResultsCloseButtonGrowsAfterItsCardsEntrance) {
    RaceResultWindow& result = Make<RaceResultWindow>();
    struct Case {
        int rank;
        float grows;
    } cases[] = {{3, 1.2f}, {4, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        (void)result.AnimateShow({SimpleGameItem::Coins(40)}, c.rank, nullptr);
        engine::ui::Button& close = *(c.rank <= 3 ? result.winCloseButton : result.loseCloseButton);
        // Both sides of the moment are sampled: 1.2 s is frame 72, so the scale must be 0 after 69
        // frames and above 0 after 75. For 0.8 s the frames are 45 and 51.
        const int before = static_cast<int>(c.grows * 60) - 3;
        Step(before);
        EXPECT_EQ(Scale(close), 0);
        Step(6);
        EXPECT_GT(Scale(close), 0);
        if (c.rank == 3) {
            EXPECT_EQ(result.description->GetText(), "You won the 3rd place!");
        }
        Step(60);
        // The window is shared by both cases, so it is fully hidden before the next rank is shown.
        result.AnimateHide().Complete();
        EXPECT_FALSE(result.GetSceneObject().IsActiveSelf());
    }
}

TEST_F(RaceWindowsTest, TheCooldownCountsEverySecondPastZeroUntilItsHide) {
    RaceCooldownWindow& cooldown = Make<RaceCooldownWindow>();
    RaceData race = Race();
    race._isEnded = true;
    // The start lies 3600 + 598 = 4198 s back, and the cooldown ends 3600 + 600 = 4200 s after it.
    race.SetStartEpoch(kNow - 3600 - 598);  // 2 s of cooldown left
    (void)cooldown.AnimateShow(race);
    const auto text = [&] { return cooldown.timerView->_timerText->GetText(); };
    EXPECT_EQ(text(), "2s");
    clock.Advance(engine::TimeSpan::FromSeconds(1));
    // The clock has already moved, but the label waits for its tick: 55 frames fall short of a
    // second, and the 10 after them pass it.
    Step(55);
    EXPECT_EQ(text(), "2s") << "once a second of game time";
    Step(10);
    EXPECT_EQ(text(), "1s");
    clock.Advance(engine::TimeSpan::FromSeconds(5));
    Step(65);
    // Five seconds on from 1 s left is 4 s past the end; the label goes empty and shows no
    // negative time.
    EXPECT_EQ(text(), "");
    // One more tick beyond the end, to see that the window stays open and keeps counting with no
    // time left.
    Step(65);
    EXPECT_TRUE(cooldown.IsShow()) << "it never closes by itself";
    EXPECT_TRUE(cooldown.IsCounting());
    cooldown.closeButton->Press();
    // Counting stops with the press itself, before the frames of the fade have run.
    EXPECT_FALSE(cooldown.IsCounting());
    Step(60);
    EXPECT_FALSE(cooldown.GetSceneObject().IsActiveSelf());
}

}  // namespace
