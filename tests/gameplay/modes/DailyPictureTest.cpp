/*
 * Walks one game through a daily level and takes four offscreen pictures on the way: the board in
 * play, the interstitial overlay, the pass popup and the win. The pictures share one run, so each
 * depends on the state the steps before it left.
 */
#include <gtest/gtest.h>

#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "features/challenges/DailyChallengePassPopup.h"
#include "gameplay/modes/DailyLoopFixture.h"
#include "platform/IAPManager.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;
using dailytest::DailyLoopTest;

namespace {

class DailyPictureTest : public DailyLoopTest {
protected:
    // Left empty because the test must choose the offscreen backend before it calls Boot() itself.
    void SetUp() override {}
    void Shot(const std::string& name) { testsupport::ExpectShot(GetEngine(), shots, name); }
    testsupport::TempDir shots;
};

TEST_F(DailyPictureTest, TheDailyLevelInPlayItsOverlayThePassPopupAndTheWinOffScreen) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    Boot();
    ASSERT_TRUE(StepUntil([&] { return Root().IAPManager()->IsInitialized(); }));
    OpenDaily();
    Person& card = *Tray().DrawerPersons().front();
    Drag(card, *SlotOf(card.ID()));
    DragWrong();
    Step(30);
    Shot("daily_play.png");

    // The overlay is shown by hand here, with no advertisement behind it, and hidden at once
    // afterwards so that SolveAll() meets a clear board.
    Overlay().AnimateShow();
    Step(90);
    Shot("daily_pre_interstitial.png");
    Overlay().ImmediateHide();
    Step(5);

    SolveAll();
    auto* popup = Find<DailyChallengePassPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(StepUntil([&] { return popup->_canvasGroup->GetAlpha() > 0.99f; }, 60 * 20)) << "the pass is offered at the win";
    Step(30);
    Shot("daily_pass_popup.png");
    popup->AnimateHide();
    // Other offers may still come between the closed pass popup and the win's buttons.
    ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return WinButtonsUp(); }, 60 * 20));
    Step(120);
    Shot("daily_win.png");
}

}  // namespace
