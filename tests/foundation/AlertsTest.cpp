/*
 * Tests the two kinds of alert: a bubble that shows a text for a given time, and tooltips opened
 * and closed by buttons. A bubble's ShowAlert returns a task whose end tells whether its hide ran
 * or was cancelled. Tooltips share one static broadcast through which an opening tooltip closes
 * the others, so these tests also check who is subscribed to it. Time is advanced in frames, with
 * margins on both sides of each deadline.
 */
#include <gtest/gtest.h>

#include <string>

#include "PopupShots.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/AlertObject.h"
#include "foundation/ui/AlertView.h"
#include "foundation/ui/StaticAlertActions.h"
#include "support/GameEngineFixture.h"

using kinloom::Alert::AlertObject;
using kinloom::Alert::AlertView;
using kinloom::Alert::StaticAlertActions;

namespace {

// The waits below assume 60 frames to the second, so 3 * kFps is 3 s.
constexpr int kFps = 60;

class AlertsTest : public testsupport::GameEngineFixture {
protected:
    engine::SceneObject& Canvas() {
        auto& c = engine::SceneObject::CreateUI("Canvas");
        c.AddComponent<engine::Canvas>();
        return c;
    }
    // An info button, a close button and the tooltip they open, as a window template would hold them.
    AlertObject& Tooltip(const std::string& name, float alertTime) {
        engine::BuildHold hold;
        auto& root = engine::SceneObject::CreateUI(name);
        engine::ui::ViewBuilder(root)
            .Button("Info", "i")
            .Panel("Tip").Button("Close", "x").End();
        auto& alert = root.AddComponent<AlertObject>();
        // The lookups go by name, so these names must match the ones given to the builder above.
        // Close sits inside Tip and therefore disappears with it.
        alert.alertButton = engine::ui::FindInView<engine::ui::Button>(root, "Info");
        alert.closeButton = engine::ui::FindInView<engine::ui::Button>(root, "Close");
        alert.alertObject = engine::ui::FindInView(root, "Tip");
        // Zero turns the automatic closing off.
        alert.alertTime = alertTime;
        return alert;
    }
    // Both the flag and the object must agree, so a tooltip whose state and visibility have come
    // apart does not count as shown.
    static bool TipShown(AlertObject& a) { return a.showing && a.alertObject->IsActiveSelf(); }
};

TEST_F(AlertsTest, ASecondAlertKeepsTheBubbleUpUntilItsOwnTimeEnds) {
    auto& bubble = AlertView::Build(Canvas());
    EXPECT_FALSE(bubble.GetSceneObject().IsActiveSelf());
    auto first = bubble.ShowAlert(3, "Locked until day 3");
    // Counted in frames, the first alert would hide at 180 and the second, shown at 60, at 240.
    // The checks fall at 230 and 250, so a surviving first hide would be caught.
    Step(kFps);
    auto second = bubble.ShowAlert(3, "Finish the event first");
    EXPECT_EQ(bubble.alertText->GetText(), "Finish the event first");
    Step(2 * kFps + 50);  // 2.8 s after the second: the first one's hide would have run by now
    EXPECT_TRUE(bubble.IsActive);
    EXPECT_TRUE(bubble.GetSceneObject().IsActiveSelf());
    // The replaced alert ends as cancelled, not completed, so code awaiting it can tell the two
    // apart.
    EXPECT_TRUE(first.IsCanceled());
    EXPECT_FALSE(second.IsDone());
    Step(20);  // 3.13 s after the second
    EXPECT_FALSE(bubble.IsActive);
    EXPECT_FALSE(bubble.GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
}

TEST_F(AlertsTest, ABubbleWithoutATextStillShowsAndHides) {
    auto& bubble = Create("Bubble").AddComponent<AlertView>();
    // Added directly and not through Build, so no text object has been attached to it.
    bubble.ShowAlert(0.5f, "ignored").Forget();
    EXPECT_TRUE(bubble.IsActive);
    Step(kFps);
    EXPECT_FALSE(bubble.IsActive);
    EXPECT_FALSE(bubble.GetSceneObject().IsActiveSelf());
}

TEST_F(AlertsTest, DestroyingTheBubbleCancelsItsHide) {
    auto& bubble = Create("Bubble").AddComponent<AlertView>();
    auto shown = bubble.ShowAlert(1, "soon gone");
    engine::Destroy(bubble.GetSceneObject());
    // Runs well past the 1 s hide, which must not fire on the destroyed bubble.
    Step(2 * kFps);
    EXPECT_TRUE(shown.IsCanceled());
}

TEST_F(AlertsTest, OpeningOneTooltipClosesTheOtherAndClosingOpensNothing) {
    auto& a = Tooltip("A", 3);
    auto& b = Tooltip("B", 3);
    EXPECT_FALSE(TipShown(a));
    EXPECT_FALSE(b.alertObject->IsActiveSelf());
    a.alertButton->Press();
    EXPECT_TRUE(TipShown(a));
    b.alertButton->Press();
    EXPECT_FALSE(TipShown(a));
    EXPECT_FALSE(a.alertObject->IsActiveSelf());
    EXPECT_TRUE(TipShown(b));
    b.closeButton->Press();
    EXPECT_FALSE(TipShown(a));
    EXPECT_FALSE(TipShown(b));
}

TEST_F(AlertsTest, AnOpenTooltipClosesItselfAfterItsTimeUnlessItsTimeIsZero) {
    auto& timed = Tooltip("Timed", 3);
    auto& open = Tooltip("Open", 0);
    timed.alertButton->Press();
    // 170 frames are 2.83 s and 190 are 3.17 s, on either side of the 3 s limit.
    Step(3 * kFps - 10);
    EXPECT_TRUE(TipShown(timed));
    Step(20);
    EXPECT_FALSE(TipShown(timed));
    open.alertButton->Press();
    Step(10 * kFps);
    EXPECT_TRUE(TipShown(open));
    timed.alertButton->Press();  // another tooltip opening closes it
    EXPECT_FALSE(TipShown(open));
    // The reopened tooltip's close counts from its reopening, not from the first opening.
    Step(3 * kFps - 10);
    EXPECT_TRUE(TipShown(timed));
}

TEST_F(AlertsTest, ADestroyedTooltipLeavesTheBroadcast) {
    auto& a = Tooltip("A", 3);
    auto& b = Tooltip("B", 3);
    // Both are subscribed before either has been opened.
    EXPECT_EQ(StaticAlertActions::CloseAllAlerts()->Count(), 2u);
    a.alertButton->Press();
    // Destroyed while open, so its subscription and its pending automatic close both have to go
    // with it. Opening the other tooltip and waiting 4 s then passes both deadlines.
    engine::Destroy(a.GetSceneObject());
    Step();
    EXPECT_EQ(StaticAlertActions::CloseAllAlerts()->Count(), 1u);
    b.alertButton->Press();
    Step(4 * kFps);
    EXPECT_FALSE(TipShown(b));
}

TEST_F(AlertsTest, TheBubbleIsDrawnAsARoundedCardWithItsText) {
    // Pixels can be read from an offscreen picture of known size; its centre is (360, 640).
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    auto& canvas = Canvas();
    engine::ui::ViewBuilder(canvas).Panel("Background", engine::Color::FromBytes(255, 236, 214)).Stretch().End();
    auto& bubble = AlertView::Build(canvas);
    bubble.ShowAlert(3, "Open the egg on day 3!").Forget();
    Step();
    testsupport::TempDir dir;
    auto shot = popuptest::Shot(GetEngine(), dir, "alert_view.png");
    ASSERT_TRUE(shot);
    auto centre = popuptest::Pixel(shot.get(), 360, 640);
    auto corner = popuptest::Pixel(shot.get(), 20, 20);
    // The channel sum stands in for brightness. The background adds up to 255 + 236 + 214 = 705,
    // and the bubble must stay below what the corner shows.
    EXPECT_LT(centre.r + centre.g + centre.b, corner.r + corner.g + corner.b) << "the dark bubble on the light screen";
    // A flat bubble on a flat background gives a row few colours; the smoothed edges of the
    // letters add more.
    EXPECT_GT(popuptest::ColoursInRow(shot.get(), 640), 4) << "the text's glyphs across the bubble";
}

}  // namespace
