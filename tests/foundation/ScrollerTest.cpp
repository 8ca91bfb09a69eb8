/*
 * Checks where ScrollerExtensions places a list for a given element, and how its movers run frame
 * by frame to get there. The fixture builds one vertical list, and a test starts a mover, advances
 * frames with Step and looks at the content's position, the view's settings and the returned task.
 * A mover that glides switches dragging off and the movement type to Unrestricted for the time of
 * the glide. However it ends while the view lives, by finishing, cancelling or stopping, it must
 * put both back, which ExpectRestored checks.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/task/CancelToken.h"
#include "engine/ui/ScrollView.h"
#include "foundation/ui/ScrollerExtensions.h"
#include "support/GameEngineFixture.h"

using engine::SceneObject;
using engine::Vec2;
using engine::ui::MovementType;
using engine::ui::ScrollView;
using namespace kinloom;

// A vertical list: a viewport 400 high, content of 1000 with five rows 100 high from y = 0 down.
class ScrollerTest : public testsupport::GameEngineFixture {
protected:
    ScrollerTest() {
        SceneObject& canvas = SceneObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        SceneObject& list = SceneObject::CreateUI("List", &canvas);
        list.GetRectTransform()->SetSizeDelta({300, 400});
        view = &list.AddComponent<ScrollView>();
        SceneObject& content = SceneObject::CreateUI("Content", &list);
        content.GetRectTransform()->SetSizeDelta({300, 1000});
        for (int i = 0; i < 5; ++i) {
            auto* row = SceneObject::CreateUI("Row", &content).GetRectTransform();
            row->SetSizeDelta({300, 100});
            // Rows go down from the top, so their positions are 0, -100, -200, -300 and -400.
            row->SetAnchoredPosition({0, -100.f * i});
        }
        view->SetContent(content.GetRectTransform()).SetHorizontal(false).SetVertical(true);
        view->SetMovementType(MovementType::Clamped);
    }
    engine::RectTransform& Content() { return *view->GetContent(); }
    // Compares with the settings the constructor made, so it holds only for tests that leave those
    // settings alone.
    void ExpectRestored() {
        EXPECT_TRUE(view->IsVertical());
        EXPECT_FALSE(view->IsHorizontal());
        EXPECT_EQ(view->GetMovementType(), MovementType::Clamped);
    }
    // Points at a component that belongs to the List object, and is valid only as long as that
    // object lives.
    ScrollView* view = nullptr;
};

// The content moves by -d, so row 3 is centred at 50. Min adds half the row's height and gives
// 100, Max takes it off and gives 0. Row 4 with Min is 400 - 50 - 200 + 50 = 200.
TEST_F(ScrollerTest, ElementPositionsOfAVerticalList) {
    struct Case { int index; FocusPosition focus; float y; };
    // Row 3: y -300, height 100: d = -300 + 50 + 200 = -50 for the centre.
    for (auto c : {Case{3, FocusPosition::Center, 50}, Case{3, FocusPosition::Min, 100}, Case{3, FocusPosition::Max, 0},
                   Case{0, FocusPosition::Center, 0},  // d = 250 > 0: the top of the list
                   Case{4, FocusPosition::Min, 200}}) {
        auto p = ScrollerExtensions::GetElementPosition(*view, c.index, c.focus);
        ASSERT_TRUE(p) << c.index;
        EXPECT_FLOAT_EQ(p->y, c.y) << c.index << " " << int(c.focus);
        EXPECT_EQ(p->x, 0);
    }
    // No position is given for an index past the last row, nor when the view scrolls along neither
    // axis.
    EXPECT_EQ(ScrollerExtensions::GetElementPosition(*view, 5, FocusPosition::Center), std::nullopt);
    view->SetVertical(false);
    EXPECT_EQ(ScrollerExtensions::GetElementPosition(*view, 1, FocusPosition::Center), std::nullopt);
}

TEST_F(ScrollerTest, ElementPositionsOfAHorizontalList) {
    view->SetVertical(false).SetHorizontal(true);
    Content().SetSizeDelta({1000, 400});
    for (int i = 0; i < 5; ++i) Content().GetChild(i)->AsRect()->SetAnchoredPosition({100.f * i, 0});
    struct Case { int index; float x; };
    // w = 150 - ex, clamped to [min(300 - 1000, 0), 0].
    for (auto c : {Case{0, 0}, Case{1, 0}, Case{2, -50}, Case{4, -250}}) {
        auto p = ScrollerExtensions::GetElementPosition(*view, c.index, FocusPosition::Max);
        ASSERT_TRUE(p);
        EXPECT_FLOAT_EQ(p->x, c.x) << c.index;
    }
    // 150 - 2000 = -1850 lies beyond the end of the content, so the result stops at 300 - 1000 =
    // -700.
    Content().GetChild(4)->AsRect()->SetAnchoredPosition({2000, 0});
    EXPECT_FLOAT_EQ(ScrollerExtensions::GetElementPosition(*view, 4, FocusPosition::Center)->x, -700);
}

// The call itself moves nothing; the jump comes with the next frame. Without a focus argument the
// row is centred, which puts row 3 at 50. An index with no row still completes successfully and
// leaves the content where it is.
TEST_F(ScrollerTest, FocusJumpsAfterTheNextFrame) {
    auto task = ScrollerExtensions::Focus(*view, 3);
    EXPECT_EQ(Content().GetAnchoredPosition().y, 0);
    Step();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(Content().GetAnchoredPosition(), Vec2(0, 50));
    auto none = ScrollerExtensions::Focus(*view, 9);
    Step();
    EXPECT_TRUE(none.IsCompletedSuccessfully());
    EXPECT_EQ(Content().GetAnchoredPosition(), Vec2(0, 50));
}

TEST_F(ScrollerTest, ScrollingGlidesToTheElementWithDraggingOff) {
    auto task = ScrollerExtensions::FocusWithScroll(*view, 3, 0.5f, FocusPosition::Min);
    // Ten frames fall inside the half second, so the content must be strictly between start and
    // target and the view still locked.
    Step(10);
    float y = Content().GetAnchoredPosition().y;
    EXPECT_GT(y, 0);
    EXPECT_LT(y, 100);
    EXPECT_FALSE(view->IsVertical());
    EXPECT_EQ(view->GetMovementType(), MovementType::Unrestricted);
    Step(25);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(Content().GetAnchoredPosition(), Vec2(0, 100));
    ExpectRestored();
}

// The content first jumps half a viewport, 400 / 2 = 200, past the target, then glides back to it.
TEST_F(ScrollerTest, OffsetScrollStartsHalfAViewportAway) {
    auto task = ScrollerExtensions::FocusWithOffsetScroll(*view, 3, 0.5f, FocusPosition::Center);
    Step();
    // Jumped to 50 + 200 and gliding back from there.
    EXPECT_GT(Content().GetAnchoredPosition().y, 200);
    Step(31);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(Content().GetAnchoredPosition(), Vec2(0, 50));
    ExpectRestored();
}

// The target is not clamped to the content. While the glide runs the view is Unrestricted and lets
// it pass; once Clamped is back, the view pulls the content to its limit of 1000 - 400 = 600.
TEST_F(ScrollerTest, ScrollToPassesTheEndWhileItGlides) {
    auto task = ScrollerExtensions::ScrollTo(*view, 5000, 0.5f);
    Step(29);
    EXPECT_GT(Content().GetAnchoredPosition().y, 4000);  // far past the end of a 1000 list in a 400 view
    Step(2);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    ExpectRestored();
    Step(2);
    EXPECT_LE(Content().GetAnchoredPosition().y, 600);  // and the view's own clamping brings it back
}

TEST_F(ScrollerTest, ACancelledScrollStopsAndUnlocksTheView) {
    engine::CancelSource cancel;
    auto task = ScrollerExtensions::ScrollTo(*view, 500, 1, cancel.Token());
    Step(10);
    EXPECT_FALSE(view->IsVertical());
    cancel.Cancel();
    Step();
    EXPECT_TRUE(task.IsCanceled());
    ExpectRestored();
    float stopped = Content().GetAnchoredPosition().y;
    EXPECT_GT(stopped, 0);
    EXPECT_LT(stopped, 500);
    Step(10);
    // The target of 500 is below the clamping limit of 600, so the view's own clamping cannot move
    // the content here and any drift would come from a glide still running.
    EXPECT_NEAR(Content().GetAnchoredPosition().y, stopped, 1e-3);  // the glide was killed
}

// Stop ends the task from outside, without a cancel token, and the settings have to be restored on
// that way out too.
TEST_F(ScrollerTest, AStoppedMoverUnlocksTheViewToo) {
    auto task = ScrollerExtensions::FocusWithScroll(*view, 4, 1, FocusPosition::Center);
    Step(5);
    EXPECT_FALSE(view->IsVertical());
    task.Stop();
    Step();
    EXPECT_TRUE(task.IsDone());
    ExpectRestored();
}

TEST_F(ScrollerTest, RectContainsIsHalfOpen) {
    // The list is centred on the overlay canvas of the 540 x 960 null screen (scale 0.75).
    auto& rect = *view->GetSceneObject().GetRectTransform();
    Step();
    EXPECT_TRUE(ScrollerExtensions::RectContains(rect, {270, 480}));
    // The list measures 300 x 400, which at scale 0.75 is 225 x 300 on screen, so its edges lie
    // 112.5 and 150 from the centre at (270, 480).
    EXPECT_TRUE(ScrollerExtensions::RectContains(rect, {270 - 112.5f, 480 - 150}));  // lower-left corner: in
    EXPECT_FALSE(ScrollerExtensions::RectContains(rect, {270 + 112.5f, 480}));        // right edge: out
    EXPECT_FALSE(ScrollerExtensions::RectContains(rect, {10, 10}));
    // A rectangle under no canvas gives false instead of failing.
    auto& loose = *SceneObject::CreateUI("NoCanvas").GetRectTransform();
    EXPECT_FALSE(ScrollerExtensions::RectContains(loose, {0, 0}));
}

TEST_F(ScrollerTest, AMoverEndsWithItsScrollView) {
    auto task = ScrollerExtensions::FocusWithScroll(*view, 4, 1, FocusPosition::Center);
    Step(5);
    // From here on the test leaves view alone, since its object is being destroyed; only the task
    // is looked at.
    engine::Destroy(view->GetSceneObject());
    Step(2);
    EXPECT_TRUE(task.IsDone());
    EXPECT_FALSE(task.IsCompletedSuccessfully());
}
