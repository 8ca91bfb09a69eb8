/*
 * Tests the reward window by itself: the fixture boots a lobby, has the window made and activates
 * it, with no game flow around it. One test looks at which item views are filled, the other
 * follows show, continue and fade by counting steps, 60 to a second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LobbyFixture.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/challenges/GenericRewardWindow.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"

using namespace kinloom;

namespace {

class GenericRewardWindowTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        BootTo(2);
        PastArrivalOffers();  // their popups would take the taps meant for the window
        engine::Task<engine::Ref<GenericRewardWindow>> made = Root().GenericReward()->GetAsync();
        ASSERT_TRUE(StepUntil([&] { return made.IsDone(); }, 10));
        window = made.Result();
        ASSERT_TRUE(window);
        window->GetSceneObject().SetActive(true);
    }
    // Counts each view's own active flag, so a hidden parent would not change the result.
    size_t ShownItems() {
        size_t n = 0;
        for (const auto& v : window->rewardItems) n += v->GetSceneObject().IsActiveSelf();
        return n;
    }
    // The tap is scripted for the coming frame and takes effect only by stepping, so every tap
    // also moves the animations on by two steps.
    void TapAt(engine::Vec2 at) {
        auto& input = GetEngine().Module<engine::Input>();
        input.Script().Tap(input.NextFrame(), at);
        Step(2);
    }

    engine::Ref<GenericRewardWindow> window;
};

TEST_F(GenericRewardWindowTest, ItShowsAsManyRewardsAsItHasViews) {
    ASSERT_EQ(window->rewardItems.size(), 3u);
    const std::vector<SimpleGameItem> four{SimpleGameItem::Coins(5), SimpleGameItem::Hammers(2), {GameItemType::Hint, 1}, {GameItemType::Freeze, 1}};
    (void)window->SetupView(four);
    EXPECT_EQ(ShownItems(), 3u);
    // Views fill in list order, so the second holds the two hammers, and the fourth reward gets no
    // view.
    EXPECT_EQ(window->rewardItems[1]->amount->GetText(), "2");
    (void)window->SetupView({SimpleGameItem::Coins(5)});
    // Views left over from the longer list must be hidden again.
    EXPECT_EQ(ShownItems(), 1u);
    EXPECT_EQ(window->Rewards().size(), 1u);
}

// The button grows 0.5 s after the popup's 0.6 s scale-up; continue runs its callback at once and the hide
// callback after the 0.45 s fade.
TEST_F(GenericRewardWindowTest, ContinueTakesTapsOnlyOnceGrownAndHidesAfterTheFade) {
    // Corners 0 and 2 are diagonal: a button from x 100 to 300 is tapped at 160, off its middle.
    auto corners = window->continueButton->GetSceneObject().GetRectTransform()->GetWorldCorners();
    const engine::Vec2 button{engine::math::Lerp(corners[0].x, corners[2].x, 0.3f), engine::math::Lerp(corners[0].y, corners[2].y, 0.5f)};
    int continued = 0, hidden = 0;
    window->ContinueCallback = [&] { ++continued; };
    (void)window->AnimateShow([&] { ++hidden; });
    Step(30);
    TapAt(button);
    EXPECT_EQ(continued, 0) << "the button has not grown yet";
    // The first tap came at about 0.5 s; these steps bring the next to about 1.5 s, past the 1.1 s
    // of both growths.
    Step(60);
    TapAt(button);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(hidden, 0);
    // With the tap's two steps this is about 0.37 s of the fade; ten more make 0.53 s, past its
    // end.
    Step(20);
    EXPECT_EQ(hidden, 0) << "still fading";
    Step(10);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(window->GetSceneObject().IsActiveSelf()) << "kept for the next show";

    // Shown again while still fading out: the earlier hide finishes at once, so its flow is not left waiting.
    (void)window->AnimateShow([&] { ++hidden; });
    Step(90);
    TapAt(button);
    EXPECT_EQ(continued, 2);
    (void)window->AnimateShow({});
    // No step has passed since the call, so the pending callback ran inside it; the new show
    // brings none of its own.
    EXPECT_EQ(hidden, 2);
}

}  // namespace
