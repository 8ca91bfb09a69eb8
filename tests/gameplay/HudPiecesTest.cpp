/*
 * Checks small pieces of the interface built on a canvas: the placed bar, a scaling header, the
 * unlock and quit popups and the zoom slider. A test builds a piece, starts an animation or
 * presses a button, steps a set number of frames and reads scale, alpha, position or fill. Sixty
 * frames make one second, so Step(9) is 0.15 s, and frame counts add up across the steps of a
 * test. Several checks interrupt one animation with another, which has to replace it rather than
 * run beside it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "engine/render/Canvas.h"
#include "gameplay/ProgressTextBar.h"
#include "gameplay/QuitLevelPopup.h"
#include "gameplay/RootScalableView.h"
#include "gameplay/UnlockPopup.h"
#include "gameplay/ZoomSliderView.h"
#include "gameplay/UiCanvasFixture.h"

using namespace kinloom;
namespace ui = engine::ui;

namespace {

class HudPiecesTest : public gameplaytest::UiCanvasFixture {};

TEST_F(HudPiecesTest, ThePlacedBarClampsItsFillAndCapsItsDuration) {
    ui::ViewBuilder b(Canvas());
    b.Panel("Bar");
    auto& bar = b.Last().AddComponent<ProgressTextBar>();
    b.Image("Fill", engine::Color::White()).Do([](engine::SceneObject& o) { o.GetComponent<ui::Image>()->SetType(ui::Image::Type::Filled); });
    b.Bind(bar._fillImage);
    b.End();

    struct Case {
        float from, to, duration, filled;
    };
    // The target is clamped to 0..1 first, and the duration is then the distance left, at most
    // 0.3. So 0.5 to 1.7 becomes 0.5 to 1, a distance of 0.5 capped at 0.3, while 0.05 to -2
    // becomes 0.05 to 0 and takes 0.05.
    for (Case c : {Case{0, 0.1f, 0.1f, 0.1f}, Case{0, 0.5f, 0.3f, 0.5f}, Case{0.5f, 1.7f, 0.3f, 1}, Case{0.05f, -2, 0.05f, 0},
                   Case{0.4f, 0.4f, 0, 0.4f}}) {
        SCOPED_TRACE(c.to);
        bar.ImmediateFillBar(c.from);
        EXPECT_NEAR(bar.AnimateFillBar(c.to).Duration(), c.duration, 1e-4f);
        Step(30);
        EXPECT_NEAR(bar.Fill(), c.filled, 1e-4f);
    }
    bar.ImmediateFillBar(0);
    bar.AnimateFillBar(0.5f);
    Step(9);
    EXPECT_NEAR(bar.Fill(), 0.25f, 1e-3f) << "at an even speed: half the fill in half the 0.3 s";
    bar.AnimateFillBar(1);
    bar.ImmediateFillBar(0.2f);
    Step(30);
    EXPECT_NEAR(bar.Fill(), 0.2f, 1e-4f) << "setting at once stops a running fill";
}

TEST_F(HudPiecesTest, AHeaderPieceShownDuringItsHideScalesUpFromWhereItStopped) {
    auto& view = Create("Header").AddComponent<RootScalableView>();
    auto& t = view.GetSceneObject().GetTransform();
    view.AnimateHide();
    Step(9);
    const float stopped = t.GetLocalScale().x;
    // The hide has to be caught partway, or the comparisons after it would prove nothing.
    ASSERT_GT(stopped, 0.1f);
    ASSERT_LT(stopped, 0.9f);
    view.AnimateShow();
    Step();
    EXPECT_GT(t.GetLocalScale().x, stopped);
    EXPECT_LT(t.GetLocalScale().x, stopped + 0.2f) << "no jump to 0 first";
    Step(20);
    EXPECT_FLOAT_EQ(t.GetLocalScale().x, 1);
    view.ImmediateHide();
    EXPECT_FLOAT_EQ(t.GetLocalScale().x, 0);
}

TEST_F(HudPiecesTest, TheUnlockRewardLineShowsTheLastCoinItemOrNothing) {
    auto& popup = UnlockPopup::Build(Canvas());
    struct Case {
        std::vector<SimpleGameItem> items;
        bool shown;
        const char* text;
    };
    // The cases share one popup and run in order. Of two coin items the last counts, 120 and not
    // the sum 170; the empty list then hides the group but leaves the old +120 in its text.
    const std::vector<Case> cases = {
        {{SimpleGameItem::Hammers(2)}, false, ""},
        {{SimpleGameItem::Coins(50), SimpleGameItem::Hammers(1), SimpleGameItem::Coins(120)}, true, "+120"},
        {{}, false, "+120"},
    };
    for (const Case& c : cases) {
        popup.SetRewardQtyText(c.items);
        EXPECT_EQ(popup._rewardGroup->IsActiveSelf(), c.shown);
        EXPECT_EQ(popup._rewardQtyText->GetText(), c.text);
    }
}

TEST_F(HudPiecesTest, TheUnlockPopupPopsInThenItsButtonsAndItsButtonsOnlyReport) {
    auto& popup = UnlockPopup::Build(Canvas());
    int actions = 0, closes = 0;
    popup.ActionCallback.Add(popup, [&] { ++actions; });
    popup.CloseCallback.Add(popup, [&] { ++closes; });
    Step();
    auto scale = [](const engine::Ref<ui::Button>& b) { return b->GetSceneObject().GetTransform().GetLocalScale().x; };
    // 0.3 fade, 0.5 card, 0.5 pause, then 0.4 action button; the close button 0.4 after that, for 0.4.
    EXPECT_NEAR(popup.AnimateShow().Duration(), 0.3f + 0.5f + 0.5f + 0.4f + 0.4f, 1e-4f);
    // Frames add up from the start of the show: 9 is halfway through the 0.3 s fade, 78 is the end
    // of the pause, 102 the end of the action button and 126 that of the close button.
    Step(9);
    EXPECT_NEAR(popup._canvasGroup->GetAlpha(), 0.5f, 1e-3f) << "an even fade in";
    Step(69);  // 1.3 s: the card is in, the buttons not yet
    EXPECT_NEAR(popup._contentRectTransform->GetLocalScale().x, 1, 1e-4f);
    EXPECT_NEAR(scale(popup._button), 0, 1e-4f);
    Step(24);  // 1.7 s
    EXPECT_NEAR(scale(popup._button), 1, 1e-4f);
    EXPECT_NEAR(scale(popup._closeButton), 0, 1e-4f);
    Step(24);
    EXPECT_NEAR(scale(popup._closeButton), 1, 1e-4f);
    EXPECT_TRUE(popup._canvasGroup->GetBlocksRaycasts());

    popup._button->Press();
    popup._closeButton->Press();
    Step(40);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_FLOAT_EQ(popup._canvasGroup->GetAlpha(), 1) << "the caller hides it";
    popup.AnimateHide();
    Step(30);
    EXPECT_FLOAT_EQ(popup._canvasGroup->GetAlpha(), 0);
    EXPECT_FALSE(popup._canvasGroup->GetBlocksRaycasts());
}

TEST_F(HudPiecesTest, TheQuitPopupHidesBeforeItReportsAndItsHideActionRunsAtEveryHide) {
    auto& popup = QuitLevelPopup::Build(Canvas());
    int confirms = 0, hideActions = 0;
    // A listener that opens the popup again: it stays open only when the hide was started before the report.
    bool reopen = true;
    auto reopenIfAsked = [&] {
        // Each show hands over the hide action anew, so the count tells whether a hide got as far
        // as its action or was replaced.
        if (reopen) popup.AnimateShow([&] { ++hideActions; });
    };
    popup.ConfirmCallback.Add(popup, [&] {
        ++confirms;
        reopenIfAsked();
    });
    popup.CloseCallback.Add(popup, reopenIfAsked);
    Step();
    auto& card = *popup._contentRectTransform;
    popup.AnimateShow([&] { ++hideActions; });
    EXPECT_FLOAT_EQ(card.GetAnchoredPosition().y, -120);
    Step(9);
    EXPECT_NEAR(popup._canvasGroup->GetAlpha(), 0.5f, 1e-3f) << "an even fade in";
    Step(51);
    EXPECT_FLOAT_EQ(popup._canvasGroup->GetAlpha(), 1);
    EXPECT_NEAR(card.GetAnchoredPosition().y, 0, 1e-3f);
    EXPECT_NEAR(card.GetLocalScale().x, 1, 1e-3f);

    // The press starts the hide and then calls the listener, whose show takes over. With the order
    // reversed the hide would come last and leave the popup closed.
    popup._closeButton->Press();
    Step(60);
    EXPECT_FLOAT_EQ(popup._canvasGroup->GetAlpha(), 1) << "reopened by the close listener";
    EXPECT_TRUE(popup._canvasGroup->GetBlocksRaycasts());
    EXPECT_EQ(hideActions, 0) << "the reopening replaced the hide, action and all";
    popup._button->Press();
    Step(60);
    EXPECT_FLOAT_EQ(popup._canvasGroup->GetAlpha(), 1) << "the confirm button too hides before it reports";
    EXPECT_EQ(hideActions, 0);
    EXPECT_EQ(confirms, 1);

    reopen = false;
    popup._button->Press();
    // Checked without a step, since the report is made during the press and does not wait for the
    // hide to finish.
    EXPECT_EQ(confirms, 2);
    Step(30);
    EXPECT_FLOAT_EQ(popup._canvasGroup->GetAlpha(), 0);
    EXPECT_FALSE(popup._canvasGroup->GetBlocksRaycasts());
    EXPECT_EQ(hideActions, 1);
    popup.AnimateHide();
    Step(30);
    EXPECT_EQ(hideActions, 2) << "the action stays until another show";
    // A show without an action clears the stored one, so the hide right after it adds nothing to
    // the count.
    popup.AnimateShow(nullptr);
    popup.AnimateHide();
    Step(60);
    EXPECT_EQ(hideActions, 2);
}

class ZoomSliderTest : public HudPiecesTest {
protected:
    // The group is fetched straight after the panel is made, while the builder's last object is
    // still the panel. The listeners are added after the first frame, so nothing reported before
    // then ends up in the recorded changes.
    ZoomSliderView& MakeSlider(float value) {
        ui::ViewBuilder b(Canvas());
        b.Panel("Zoom").Group(1);
        auto& zoom = b.Last().AddComponent<ZoomSliderView>();
        zoom._parentCanvasGroup = b.Last().GetComponent<engine::CanvasGroup>();
        b.Button("In", "+").Bind(zoom._zoomInButton);
        b.Slider("Slider", value).Bind(zoom._slider);
        b.Button("Out", "-").Bind(zoom._zoomOutButton);
        b.End();
        Step();
        zoom.SliderValueChangedCallback.Add(zoom, [this](float v) { changes.push_back(v); });
        zoom.ZoomInClickedCallback.Add(zoom, [this] { ++inClicks; });
        return zoom;
    }
    std::vector<float> changes;
    int inClicks = 0;
};

TEST_F(ZoomSliderTest, ZoomInClicksStopAtTheCloseEnd) {
    auto& zoom = MakeSlider(0.95f);
    // A click moves the slider by 0.1. From 0.95 the first one is cut off at 1 and reported; the
    // other two change nothing, yet all three count as clicks.
    for (int i = 0; i < 3; ++i) zoom._zoomInButton->Press();
    EXPECT_FLOAT_EQ(zoom.Value(), 1);
    EXPECT_EQ(inClicks, 3);
    EXPECT_EQ(changes, std::vector<float>{1}) << "only a change is reported";
    zoom._zoomOutButton->Press();
    EXPECT_NEAR(zoom.Value(), 0.9f, 1e-5f);
    zoom.SetValueWithoutNotify(0.3f);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ZoomSliderTest, TheBarStaysOpaqueWhileUsedAndFadesToHalfTwoSecondsAfter) {
    auto& zoom = MakeSlider(0.5f);
    EXPECT_FALSE(zoom.IsBarActive().has_value());
    zoom.SetBarActive(false);
    EXPECT_FLOAT_EQ(zoom.BarAlpha(), 0.5f) << "the first state is set at once";

    zoom.AddSliderValue(0.1f);
    Step(16);
    EXPECT_FLOAT_EQ(zoom.BarAlpha(), 1);
    Step(74);  // 1.5 s after the first change
    // The second change starts the two seconds over. At 90 frames after it, 180 after the first,
    // the bar is still opaque; a wait counted from the first change would have ended at 120.
    zoom.AddSliderValue(0.1f);
    Step(90);  // 2.5 s after the first, 1.5 s after the second
    EXPECT_FLOAT_EQ(zoom.BarAlpha(), 1);
    EXPECT_EQ(zoom.IsBarActive(), true);
    // 30 frames complete the 120 of the wait, and 16 more cover the fade to half.
    Step(30 + 16);
    EXPECT_EQ(zoom.IsBarActive(), false);
    EXPECT_NEAR(zoom.BarAlpha(), 0.5f, 1e-4f);
    zoom.SetBarActive(false);
    EXPECT_NEAR(zoom.BarAlpha(), 0.5f, 1e-4f);

    zoom.SetSliderEnabled(false);
    EXPECT_FALSE(zoom._parentCanvasGroup->GetBlocksRaycasts());
    zoom.SetSliderEnabled(true);
    EXPECT_TRUE(zoom._parentCanvasGroup->GetInteractable());
}

}  // namespace
