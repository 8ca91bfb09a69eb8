/*
 * Drives the no-internet popup by stepping frames and pressing its buttons, with checks on its
 * fade, movement, growth, input blocking and callbacks. Tests that need a config or a render
 * backend put it in place before Ready() starts the root and hands back the popup. From then on
 * each test shows the popup, steps until the animation has settled, and reads the canvas group or
 * the journal, an ordered list into which the callbacks write their names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "game/manager/RootFixture.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/LiveOpsWindow.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/OfferPopupService.h"
#include "menu/NoInternetPopup.h"
#include "support/OfferFixture.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

class NoInternetPopupTest : public JournalledRootTest {
protected:
    NoInternetPopup& Ready() { return *StartedWithJournal().NoInternetPopup(); }
    float Alpha(NoInternetPopup& p) { return p._canvasGroup->GetAlpha(); }
};

TEST_F(NoInternetPopupTest, TheShowStartsLowAndSmallThenFadesMovesAndGrowsWithOvershoot) {
    auto& popup = Ready();
    auto& body = *popup._popupRectTransform;
    popup.AnimateShow(nullptr);
    EXPECT_EQ(body.GetAnchoredPosition(), engine::Vec2(0, -150));
    EXPECT_EQ(body.GetLocalScale().x, 0.f);
    // The starting value lies below the -150 the body starts from, so the maximum always comes
    // from a sampled frame.
    float highest = -1000, largest = 0;
    for (int frame = 1; frame <= 42; ++frame) {  // 0.7 s
        Step();
        highest = std::max(highest, body.GetAnchoredPosition().y);
        largest = std::max(largest, body.GetLocalScale().x);
        if (frame == 1) {
            EXPECT_TRUE(popup._canvasGroup->GetBlocksRaycasts());
        }
        // At 60 frames a second, frame 9 is 0.15 s, half of the 0.3 s fade, hence an alpha of 0.5;
        // frame 18 is its end.
        if (frame == 9) {
            EXPECT_NEAR(Alpha(popup), 0.5f, 0.02f) << "a linear fade over 0.3 s";
        }
        if (frame == 18) {
            EXPECT_FLOAT_EQ(Alpha(popup), 1);
        }
        if (frame == 36) {
            EXPECT_FLOAT_EQ(body.GetLocalScale().x, 1) << "grown over 0.6 s";
        }
    }
    // The resting height is 20, so a peak above 20 during the move can only come from overshoot.
    EXPECT_EQ(body.GetAnchoredPosition(), engine::Vec2(0, 20)) << "moved over 0.7 s";
    EXPECT_GT(highest, 20.f) << "the move eases out-back";
    EXPECT_GT(largest, 1.f) << "so does the growth";
}

TEST_F(NoInternetPopupTest, TheHideTurnsInputOffFirstThenFadesOverTheHideTime) {
    auto& popup = Ready();
    popup.AnimateShow(nullptr);
    Step(60);
    popup.AnimateHide();
    Step();
    EXPECT_FALSE(popup._canvasGroup->GetBlocksRaycasts());
    EXPECT_FALSE(popup._canvasGroup->GetInteractable());
    // Still largely visible one frame into the hide, which proves that input goes off at the start
    // and not when the fade ends.
    EXPECT_GT(Alpha(popup), 0.5f);
    // With the single step above this makes 26 frames, about 0.433 s; two more make 28, about
    // 0.467 s, just past 0.45 s.
    Step(25);
    EXPECT_GT(Alpha(popup), 0.f) << "not yet 0.45 s";
    Step(2);
    EXPECT_EQ(Alpha(popup), 0.f);
}

TEST_F(NoInternetPopupTest, EachButtonGivesTheHapticThenDoesItsPart) {
    auto& popup = Ready();
    popup.ActionCallback.Add(popup, [this] { journal.push_back("action"); });
    popup.CloseCallback.Add(popup, [this] { journal.push_back("close"); });
    popup.NoAdsCallback.Add(popup, [this] { journal.push_back("no ads"); });
    struct Case {
        const char* name;
        engine::Ref<engine::ui::Button> button;
        std::vector<std::string> journal;
        bool shownAfter;
    };
    const std::vector<Case> cases{
        {"action: its callback, then the caller's retry; the popup stays", popup._actionButton, {"haptic", "action", "retry"}, true},
        {"close: hidden, then its callback", popup._closeButton, {"haptic", "close"}, false},
        {"no ads: hidden, then the no-ads offers", popup._noAdsButton, {"haptic", "no ads"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case passes a retry, so its absence from the close and no-ads journals shows that
        // only the action button runs it.
        popup.AnimateShow([this] { journal.push_back("retry"); });
        Step(60);
        // Drops whatever the show itself wrote, leaving only the entries of the press to compare.
        journal.clear();
        c.button->Press();
        Step(60);
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(Alpha(popup) > 0.5f, c.shownAfter);
    }
}

TEST_F(NoInternetPopupTest, TheNoAdsButtonHidesItAndShowsTheNoAdsPackOffer) {
    // Two placements are configured so that the name check below can tell the right offer from the
    // other.
    testsupport::WriteOfferConfig(dir / "game_config.json", {"SessionStart", "NoAdsPack"});
    auto& popup = Ready();
    auto& offers = LiveOpsSystem::Get<OfferPopupService>();
    popup.AnimateShow(nullptr);
    Step(60);
    popup._noAdsButton->Press();
    ASSERT_TRUE(StepUntil([&] { return offers.CurrentPopup() != nullptr; }, 90)) << "an offer follows the tap";
    EXPECT_EQ(offers.CurrentPopup()->GetSceneObject().GetName(), "OfferPopup tlo_NoAdsPack") << "the no-ads placement's, no other";
    EXPECT_EQ(Alpha(popup), 0.f);
    EXPECT_FALSE(popup._canvasGroup->GetBlocksRaycasts()) << "the offer is not covered by the popup";
}

TEST_F(NoInternetPopupTest, ARetryThatFailsAgainShowsThePopupWithItsNewRetry) {
    auto& popup = Ready();
    int tries = 0;
    // Declared apart from its lambda, because the lambda captures the variable by reference to
    // pass itself on again.
    std::function<void()> retry;
    // Touches what it holds after showing again, as a level start's retry does.
    retry = [&] {
        popup.AnimateShow(retry);
        // Reached through the lambda's captures after AnimateShow has been given a new retry, so
        // the callable being run must outlive its own replacement.
        ++tries;
    };
    popup.AnimateShow(retry);
    Step(60);
    popup._actionButton->Press();
    Step(60);
    popup._actionButton->Press();
    Step(60);
    // One try per press: the second press finds the retry that the first one handed over.
    EXPECT_EQ(tries, 2);
    EXPECT_FLOAT_EQ(Alpha(popup), 1);
}

TEST_F(NoInternetPopupTest, ThePopupOffScreen) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    auto& popup = Ready();
    popup.AnimateShow(nullptr);
    Step(60);
    testsupport::ExpectShot(GetEngine(), dir, "old_no_internet_popup.png");
}

}  // namespace
