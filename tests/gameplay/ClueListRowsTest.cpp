/*
 * Checks that nine clues stay readable in the old clue list and in the newer one, and that each
 * list scrolls and shows a scroll bar when it needs one. Each test opens its own scene, feeds in
 * the same clues, steps some frames so that the layout settles, and hands the view to
 * ExpectRowsReadable. It then takes one shot at the top and one scrolled down, and ends with
 * ExpectScrollBarFollows, which swaps the clues for a short set and back. Positions are compared
 * as world rectangles in which y grows upwards, so a lower row has smaller values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "gameplay/GameplaySceneFixture.h"
#include "gameplay/HintView.h"
#include "level/model/HintData.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "scene_gameplay/GameplayViews.h"
#include "scene_gameplay/HintViewNew.h"
#include "scene_gameplay/RegularGameplayView.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

// Nine clues, more than either panel shows at once, two of them long enough to wrap at any screen width.
HintList NineClues() {
    const std::vector<std::string> texts = {
        "Anna is the wife of Tom",
        "Mark is Anna's son",
        "Beatrice-Marguerite is the granddaughter of the eldest brother of Christopher-Alexander's grandmother",
        "Lily is Tom's daughter",
        "Paul is the husband of Rose",
        "Rose is Lily's aunt",
        "Jack is Paul's brother",
        "Maximilian-Theodore is the great-grandson of Rose and the cousin of Beatrice-Marguerite's youngest son",
        "Eve is Jack's mother",
    };
    HintList list;
    for (const auto& text : texts) {
        auto hint = std::make_shared<HintData>();
        // Both the plain and the formatted text are filled, so a row reads the same whichever of
        // the two the view shows.
        hint->SetText(text);
        hint->SetFormattedHint(text);
        list.push_back(hint);
    }
    return list;
}

// Every shown row holds its whole text and lies below the one before it; the rows that do not fit the panel
// can be scrolled into it.
void ExpectRowsReadable(const HintView& view, const std::string& name) {
    SCOPED_TRACE(name);
    // A failed ASSERT ends only this helper; the calling test runs on with the same view.
    ASSERT_GT(view.RowCount(), 0);
    auto rectOf = [&](int i) { return view.HintItems()[static_cast<size_t>(i)]->GetSceneObject().GetRectTransform()->GetWorldRect(); };
    for (int i = 0; i < view.RowCount(); ++i) {
        const HintItem& row = *view.HintItems()[static_cast<size_t>(i)];
        ASSERT_TRUE(row.GetSceneObject().IsActiveInHierarchy()) << i;
        const engine::ui::Text& text = *row.Text();
        // The preferred height is what the text needs and the rectangle is what the row gives it;
        // half a unit absorbs rounding.
        EXPECT_LE(text.GetPreferredHeight(), text.GetRectTransform()->GetRect().height + 0.5f) << "row " << i << " cuts its text";
        if (i > 0) {
            // The top of a row may not rise above the bottom of the one before: if row 0 spans 100
            // to 140, row 1 must end at 100.5 or lower.
            EXPECT_LE(rectOf(i).yMax(), rectOf(i - 1).y + 0.5f) << "row " << i << " overlaps row " << i - 1;
        }
    }
    auto* scroll = view.GetSceneObject().GetComponent<engine::ui::ScrollView>();
    ASSERT_NE(scroll, nullptr) << "the list cannot scroll";
    ASSERT_NE(scroll->GetViewport(), nullptr);
    const engine::Rect viewport = scroll->GetViewport()->GetWorldRect();
    EXPECT_LT(rectOf(view.RowCount() - 1).y, viewport.y) << "nine clues fit: the test shows no scrolling";
    EXPECT_LE(rectOf(0).yMax(), viewport.yMax() + 0.5f) << "the first clue starts above the panel";
}

// Indexes 0, 1 and 3 pass over the long clue at 2, which keeps this set short enough to fit;
// reordering the texts in NineClues changes what it holds.
HintList ThreeClues() {
    HintList nine = NineClues();
    return {nine[0], nine[1], nine[3]};
}

class ClueListRowsTest : public gameplaytest::GameplaySceneTest {
protected:
    // Position 1 is the top of the list and 0 its end. Two frames pass before it returns, so
    // callers read the rows and the thumb after the scroll has taken effect.
    void Scroll(HintView& view, float position) {
        view.GetSceneObject().GetComponent<engine::ui::ScrollView>()->SetVerticalNormalizedPosition(position);
        Step(2);
    }
    // The bar by the rows shows only while they run past the panel; its thumb sits at the top of the track,
    // and at its bottom once the list is scrolled down.
    void ExpectScrollBarFollows(HintView& view, const std::string& name) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(view._scrollTrack && view._scrollThumb);
        // The short set comes first, so the same view has to go from no bar to a bar; a bar
        // decided once and then kept would fail one of the two checks.
        view.ResetView(ThreeClues(), 1, 1);
        Step(2);
        EXPECT_FALSE(view._scrollTrack->GetSceneObject().IsActiveInHierarchy()) << "three clues fit: no bar";
        view.ResetView(NineClues(), 1, 1);
        Step(2);
        ASSERT_TRUE(view._scrollTrack->GetSceneObject().IsActiveInHierarchy()) << "nothing shows the list scrolls";
        const engine::Rect track = view._scrollTrack->GetWorldRect();
        // This is a copy, so it has to be read again after each scroll, while the track stays put
        // and is read once.
        engine::Rect thumb = view._scrollThumb->GetWorldRect();
        EXPECT_GT(thumb.height, 0);
        EXPECT_LT(thumb.height, track.height - 1) << "the thumb shows how much is out of sight";
        EXPECT_NEAR(thumb.yMax(), track.yMax(), 0.5f);
        const engine::Rect viewport = view.GetSceneObject().GetComponent<engine::ui::ScrollView>()->GetViewport()->GetWorldRect();
        EXPECT_LE(track.xMax(), viewport.xMax() + 0.5f);
        EXPECT_GE(track.yMin(), viewport.yMin() - 0.5f);
        Scroll(view, 0);
        thumb = view._scrollThumb->GetWorldRect();
        EXPECT_NEAR(thumb.yMin(), track.yMin(), 0.5f);
        Scroll(view, 1);
    }
};

TEST_F(ClueListRowsTest, TheOldListGivesEveryClueARowOfItsOwnHeightAndScrollsThem) {
    // The backend is chosen before the core starts and the scene opens, so rows are laid out and
    // shots drawn at 720 by 1280.
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    StartCore();
    UseLevel(gameplaytest::AssetOf(gameplaytest::kTwoSublevels));
    Open();
    HintView& view = *Find<HintView>();
    view.ImmediateShowGroup();
    view.ResetView(NineClues(), 1, 1);
    Step(4);
    ExpectRowsReadable(view, "old list");
    testsupport::TempDir dir;
    testsupport::ExpectShot(GetEngine(), dir, "clue_list_old_nine.png");
    if (auto* scroll = view.GetSceneObject().GetComponent<engine::ui::ScrollView>()) {
        Scroll(view, 0);
        EXPECT_LT(scroll->GetVerticalNormalizedPosition(), 0.01f);
        testsupport::ExpectShot(GetEngine(), dir, "clue_list_old_nine_scrolled.png");
    }
    ExpectScrollBarFollows(view, "old list");
}

TEST_F(ClueListRowsTest, TheNewerListGivesEveryClueARowOfItsOwnHeightAndScrollsThem) {
    engine::SceneObject& canvasObject = OpenUnderNewerViews();
    RegularGameplayView& regular = GameplayViews::BuildRegularView(canvasObject);
    Step();
    // The clues go in through the regular view rather than the list, so this also covers their way
    // on to the list found below.
    regular.SetHints(NineClues());
    regular.AnimateHints(0);
    Step(4);
    auto* view = canvasObject.GetComponentInChildren<BottomHintViewNew>();
    ASSERT_NE(view, nullptr);
    ExpectRowsReadable(*view, "newer list");
    testsupport::TempDir dir;
    testsupport::ExpectShot(GetEngine(), dir, "clue_list_newer_nine.png");
    if (view->GetSceneObject().GetComponent<engine::ui::ScrollView>()) {
        Scroll(*view, 0);
        testsupport::ExpectShot(GetEngine(), dir, "clue_list_newer_nine_scrolled.png");
    }
    ExpectScrollBarFollows(*view, "newer list");
}

}  // namespace
