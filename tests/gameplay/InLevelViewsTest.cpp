/*
 * Checks the views around the board apart from a real level: the clue lists, the level header, the
 * hearts and the hard level intro. Helpers build a small tree under the fixture's canvas and bind
 * its parts straight to the view's fields. Where a view animates, the test compares the duration
 * the call returns, then steps frames until that time has passed and reads colours, scales or
 * active flags. Sixty frames make one second, so a step count is a time in sixtieths.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LanguageConfig.h"
#include "foundation/localisation/LanguageRepo.h"
#include "foundation/localisation/Localizer.h"
#include "gameplay/BottomHintView.h"
#include "gameplay/HardLevelIntroView.h"
#include "gameplay/HintView.h"
#include "gameplay/LevelView.h"
#include "gameplay/LifeView.h"
#include "level/model/HintData.h"
#include "gameplay/UiCanvasFixture.h"

using namespace kinloom;
namespace ui = engine::ui;

namespace {

class InLevelViewsTest : public gameplaytest::UiCanvasFixture {
protected:

    // A clue list with `rows` rows made up front, as the scene makes them.
    template <class View = HintView>
    View& MakeHintView(int rows) {
        // The same tree serves HintView and BottomHintView. The bottom list also needs its title
        // text bound, which its tests do themselves before they call ResetView.
        ui::ViewBuilder b(Canvas());
        b.Panel("Hints").Size({600, 400}).Group(0, false, false);
        auto& object = b.Last();
        auto& view = object.AddComponent<View>();
        view._canvasGroup = object.GetComponent<engine::CanvasGroup>();
        b.Panel("Content").Stretch().Vertical(4).Bind(view._verticalGroup);
        b.End();
        for (int i = 0; i < rows; ++i) view._hintItems.push_back(&view.MakeRow());
        return view;
    }

    static HintList Clues(int count) {
        HintList list;
        for (int i = 0; i < count; ++i) {
            auto hint = std::make_shared<HintData>();
            // The raw and the formatted text differ in their first letter, "clue 0" against "Clue
            // 0", so a row that showed the raw one would fail the comparison with FormattedText.
            hint->SetText("clue " + std::to_string(i));
            hint->SetFormattedHint("Clue " + std::to_string(i));
            list.push_back(hint);
        }
        return list;
    }

    static int ActiveRows(const HintView& view) {
        int n = 0;
        // Counts a row by its own active flag, whatever its parents' state. A null row adds 0,
        // because the test for null comes first.
        for (const auto& row : view.HintItems()) n += row && row->GetSceneObject().IsActiveSelf();
        return n;
    }

    LevelView& MakeLevelView(int nodes) {
        ui::ViewBuilder b(Canvas());
        b.Panel("Header").Size({300, 100});
        auto& view = b.Last().AddComponent<LevelView>();
        b.Text("From", "", 20).Bind(view._levelFromText);
        b.Text("To", "", 20).Bind(view._levelToText);
        b.Image("End", engine::Color::White()).Bind(view._toNodeImage);
        b.Panel("Bar").Size({200, 10});
        // The bar is shown in part by its fill amount, which needs the Filled image type. The
        // nodes are added before the bar's End, so they are its children and their anchors are
        // fractions of the bar's width.
        b.Image("Fill", engine::Color::White()).Stretch().Do([](engine::SceneObject& o) {
            o.GetComponent<ui::Image>()->SetType(ui::Image::Type::Filled);
        });
        b.Bind(view._barImage);
        // Binds each node twice, as a rect and as an image, so that one index names the same node
        // in both lists.
        for (int i = 0; i < nodes; ++i) b.Image("Node" + std::to_string(i), engine::Color::White()).Bind(view._contentNodeRects).Bind(view._contentNodeImages);
        b.End();
        b.End();
        return view;
    }
};

TEST_F(InLevelViewsTest, ResetViewShowsOneRowPerClueAndMakesRowsALongSublevelNeeds) {
    struct Case {
        int clues;
        int rowsAfter;
    };
    // A fresh view with three rows is built for each case, so no case leans on the one before. Two
    // clues leave the third row in the list but inactive; thirteen clues need ten more rows.
    for (Case c : {Case{2, 3}, Case{0, 3}, Case{3, 3}, Case{13, 13}}) {
        SCOPED_TRACE(c.clues);
        auto& view = MakeHintView(3);
        const HintList clues = Clues(c.clues);
        view.ResetView(clues, 1, 1);
        EXPECT_EQ(static_cast<int>(view.HintItems().size()), c.rowsAfter);
        EXPECT_EQ(ActiveRows(view), c.clues);
        EXPECT_EQ(view.RowCount(), c.clues);
        for (int i = 0; i < c.clues; ++i) {
            EXPECT_EQ(view.HintItems()[i]->DataText(), clues[i]->FormattedText());
            EXPECT_EQ(view.RowText(i)->GetText(), clues[i]->FormattedText());
            EXPECT_EQ(view.HintItems()[i]->Data(), clues[i]);
        }
        if (c.clues == 0) {
            EXPECT_FALSE(view.FirstClueText());
        }
    }
}

TEST_F(InLevelViewsTest, ASelectableRowAnimatesOnlyAChangeAndTakesClicksOnlyWhileSelectable) {
    auto& view = MakeHintView(1);
    view.ImmediateShowGroup();
    view.ResetView(Clues(1), 1, 1);
    Step();
    HintItem& row = *view.HintItems()[0];
    int clicks = 0;
    // Compares addresses, so a click counts only if the callback is handed this very row.
    row.ClickedCallback.Add(view, [&](HintItem& r) { clicks += &r == &row; });

    EXPECT_FALSE(row.IsSelectable());
    // A duration of zero is how the row reports that nothing changed. The row starts out not
    // selectable, so asking for false is no change.
    EXPECT_FLOAT_EQ(row.SetAndAnimateSelectable(false).Duration(), 0) << "false right after Initialize";
    row._button->Press();
    EXPECT_EQ(clicks, 0);

    EXPECT_NEAR(row.SetAndAnimateSelectable(true).Duration(), row._selectDuration, 1e-4f);
    EXPECT_FLOAT_EQ(row.SetAndAnimateSelectable(true).Duration(), 0) << "the second true in a row";
    EXPECT_TRUE(row.IsSelectable());
    Step(30);
    EXPECT_NE(row.Text()->GetColor(), row._textNormalColor) << "the text blinks";
    row._button->Press();
    EXPECT_EQ(clicks, 1);

    // The call on the whole list must reach the row and report the row's own duration. The 30
    // frames after it let the text return to its normal colour.
    EXPECT_NEAR(view.AnimateHintsSelectable(false).Duration(), row._selectDuration, 1e-4f);
    Step(30);
    EXPECT_FALSE(row.IsSelectable());
    EXPECT_EQ(row.Text()->GetColor(), row._textNormalColor);
    // A new sublevel makes every row plain again.
    row.SetAndAnimateSelectable(true);
    view.ResetView(Clues(1), 1, 1);
    // No frame is stepped between the reset and these checks, so ResetView itself has to put the
    // state and the colour back; it can't leave that to a running tween.
    EXPECT_FALSE(row.IsSelectable());
    EXPECT_EQ(row.Text()->GetColor(), row._textNormalColor);
}

TEST_F(InLevelViewsTest, AnsweredCluesFoldTheirRowsAwayTogether) {
    auto& view = MakeHintView(3);
    const HintList clues = Clues(3);
    view.ResetView(clues, 1, 1);
    Step();
    const HintItem& row = *view.HintItems()[0];
    // One row's fold is three stages in sequence: the check mark, a pause and the hiding.
    const float fold = row._correctDuration + row._hideDelay + row._hideDuration;

    EXPECT_FLOAT_EQ(view.AnimateHideHints({}).Duration(), 0);
    auto unshown = std::make_shared<HintData>();
    unshown->SetFormattedHint("Nobody's clue");
    // Two rows fold, yet the total is one fold, so they run side by side. The clue that no row
    // shows is passed over and adds no time.
    EXPECT_NEAR(view.AnimateHideHints({unshown, clues[0], clues[2]}).Duration(), fold, 1e-3f);
    // The cast drops a part of a frame, so two frames are added to get past the end: a fold of
    // 1.01 s gives 60.6, cut to 60, and 62 are stepped.
    Step(static_cast<int>(fold * 60) + 2);
    EXPECT_FALSE(view.HintItems()[0]->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(view.HintItems()[1]->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(view.HintItems()[2]->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(ActiveRows(view), 1);
}

TEST_F(InLevelViewsTest, TheBottomListTitlesTheStageAndGivesWayToTheBanner) {
    auto& view = MakeHintView<BottomHintView>(2);
    ui::ViewBuilder b(view.GetSceneObject());
    b.Text("Title", "", 20).Bind(view._titleText);
    b.Panel("ScrollBar").Pos({12, 0}).Size({20, 0}).Bind(view._scrollBarRect);
    b.End();
    // Both fields name one group here, so the padding read through _verticalGroup below is that of
    // _contentVerticalGroup too.
    view._contentVerticalGroup = view._verticalGroup;

    view.ResetView(Clues(2), 2, 3);
    EXPECT_EQ(view._titleText->GetText(), "Stage 2/3");

    struct Case {
        bool banner;
        float y, heightDelta, padding;
    };
    // The banner goes on, off and on again. The third case expects the same numbers as the first,
    // which holds only if the layout is set to fixed values and not shifted from where it last
    // stood.
    for (Case c : {Case{true, 60, -170, 150}, Case{false, -7.5f, -35, 45}, Case{true, 60, -170, 150}}) {
        SCOPED_TRACE(c.banner);
        view.HandleBannerEnabled(c.banner);
        EXPECT_FLOAT_EQ(view._scrollBarRect->GetAnchoredPosition().y, c.y);
        EXPECT_FLOAT_EQ(view._scrollBarRect->GetSizeDelta().y, c.heightDelta);
        EXPECT_FLOAT_EQ(view._scrollBarRect->GetAnchoredPosition().x, 12) << "x and width stay";
        EXPECT_FLOAT_EQ(view._scrollBarRect->GetSizeDelta().x, 20);
        EXPECT_FLOAT_EQ(view._verticalGroup->GetPadding().bottom, c.padding);
    }
}

// The stage title is in the player's language, in every shipped language, with both numbers in it.
TEST_F(InLevelViewsTest, TheStageTitleIsTranslatedInEveryLanguage) {
    // The title is looked up through the Localizer registered as the game core, so one is set up
    // with the shipped languages before the view is made.
    auto& localizer = Create("GameManager").AddComponent<Localizer>();
    localizer._languageRepo = std::make_shared<LanguageRepo>(LanguageRepo::FromConfig());
    Localizer::SetGameCore(&localizer);
    localizer.Initialize();
    auto& view = MakeHintView<BottomHintView>(1);
    ui::ViewBuilder(view.GetSceneObject()).Text("Title", "", 20).Bind(view._titleText);
    for (const LanguageDataItem& item : LanguageConfig::Shipped().Datas) {
        SCOPED_TRACE(item.Key);
        localizer.SetActiveLanguage(item.Language);
        Step(2);
        ASSERT_EQ(localizer.ActiveLanguage(), item.Language);
        view.ResetView(Clues(1), 2, 3);
        const std::string title = view._titleText->GetText();
        // A language that fell back to the English wording would give the same string, so the
        // inequality is what shows a translation. The search for "2/3" then shows that both
        // numbers are in it, in that order.
        if (item.Language == Language::English) EXPECT_EQ(title, "Stage 2/3");
        else EXPECT_NE(title, "Stage 2/3");
        EXPECT_NE(title.find("2/3"), std::string::npos) << title;
    }
    // The registration is static and would otherwise still point at this test's Localizer when a
    // later test runs.
    Localizer::SetGameCore(nullptr);
}

TEST_F(InLevelViewsTest, TheHeaderSplitsTheBarByNodesAndFillsItSublevelBySublevel) {
    auto& view = MakeLevelView(2);
    view.ResetView(7, 1);
    EXPECT_EQ(view._levelFromText->GetText(), "7");
    EXPECT_EQ(view._levelToText->GetText(), "8");
    EXPECT_EQ(view.ActiveNodeCount(), 0) << "one sublevel: no inner nodes";
    // With a single sublevel, completing it fills the whole bar and so colours the end node as
    // well.
    view.AnimateSublevelComplete(1, 1);
    Step(60);
    EXPECT_FLOAT_EQ(view.BarFill(), 1);
    EXPECT_EQ(view._toNodeImage->GetColor(), view._fillColor);

    view.ResetView(8, 3);
    EXPECT_FLOAT_EQ(view.BarFill(), 0);
    EXPECT_EQ(view._toNodeImage->GetColor(), view._emptyColor);
    ASSERT_EQ(view.ActiveNodeCount(), 2);
    for (int j = 0; j < 2; ++j) {
        // Three sublevels have two borders between them, at 1/3 and 2/3 of the bar. Equal minimum
        // and maximum anchors pin a node to that point.
        EXPECT_FLOAT_EQ(view._contentNodeRects[j]->GetAnchorMin().x, (j + 1) / 3.f);
        EXPECT_FLOAT_EQ(view._contentNodeRects[j]->GetAnchorMax().x, (j + 1) / 3.f);
    }
    // One of three: a third of the bar at 1.5 a second; the node's colour starts halfway and lasts as long.
    EXPECT_NEAR(view.AnimateSublevelComplete(1, 3).Duration(), 1.5f * (1 / 3.f) / view._barFillSpeed, 1e-3f);
    // Six frames are 0.1 s, so at 1.5 a second the bar stands at 0.15, still short of its goal of
    // a third. Reading it in mid-fill is what tells an even speed from an eased one.
    Step(6);
    EXPECT_NEAR(view.BarFill(), 0.1f * view._barFillSpeed, 1e-3f) << "the bar fills at an even speed";
    Step(34);
    EXPECT_NEAR(view.BarFill(), 1 / 3.f, 1e-4f);
    EXPECT_EQ(view._contentNodeImages[0]->GetColor(), view._fillColor);
    EXPECT_EQ(view._contentNodeImages[1]->GetColor(), view._emptyColor);
    EXPECT_FLOAT_EQ(view.AnimateSublevelComplete(1, 3).Duration(), 0) << "the same sublevel again";
    view.ResetView(8, 3);
    // The reset before this empties the bar, so the fill runs from 0 to 1. The factor 1.5 is the
    // node colour's late start, half a fill after the bar's, and not the speed; the cap applies to
    // the fill alone.
    EXPECT_NEAR(view.AnimateSublevelComplete(3, 3).Duration(), 1.5f * view._maxBarFillDuration, 1e-3f) << "a full bar is capped";

    // More sublevels than nodes: nodes are made for them.
    view.ResetView(9, 5);
    // The helper made two nodes and five sublevels need four, so two are added. The last sits at
    // 4/5, and a later level with two sublevels is back to one active node.
    ASSERT_EQ(view.ActiveNodeCount(), 4);
    EXPECT_FLOAT_EQ(view._contentNodeRects[3]->GetAnchorMin().x, 4 / 5.f);
    view.ResetView(10, 2);
    EXPECT_EQ(view.ActiveNodeCount(), 1);
}

TEST_F(InLevelViewsTest, HeartsCapAtTheirImagesBreakWhenLostAndAreWhatTheStatisticsCount) {
    ui::ViewBuilder b(Canvas());
    b.Panel("Hearts");
    auto& view = b.Last().AddComponent<LifeView>();
    for (int i = 0; i < 3; ++i) b.Image("Heart" + std::to_string(i), engine::Color::White()).Bind(view._lifeImages);
    b.End();
    auto shown = [&] {
        int n = 0;
        for (auto& h : view._lifeImages) n += h->GetSceneObject().IsActiveSelf();
        return n;
    };

    // Five lives meet three images, so the view and the statistics both settle on 3.
    view.SetLife(5);
    EXPECT_EQ(view.ShownLife(), 3);
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(RuntimeData::GameplayStats().GameplayData.HeartsCount, 3);

    auto breaking = view.AnimateLifeChange(1);
    // The statistics change at the call, before any frame of the break has run.
    EXPECT_EQ(RuntimeData::GameplayStats().GameplayData.HeartsCount, 1);
    // Two hearts are lost but the time is that of one, so they break together.
    EXPECT_NEAR(breaking.Duration(), view._scaleDownDelay + view._breakDuration, 1e-3f);
    Step(40);
    EXPECT_EQ(view.ShownLife(), 1);
    EXPECT_FLOAT_EQ(view._lifeImages[0]->GetSceneObject().GetTransform().GetLocalScale().x, 1);
    // Lost hearts are judged by their scale, which ends at 0, not by their active flag.
    EXPECT_NEAR(view._lifeImages[1]->GetSceneObject().GetTransform().GetLocalScale().x, 0, 1e-3f);
    EXPECT_NEAR(view._lifeImages[2]->GetSceneObject().GetTransform().GetLocalScale().x, 0, 1e-3f);

    // A revive gives them back whole.
    EXPECT_FLOAT_EQ(view.AnimateLifeChange(3).Duration(), 0);
    EXPECT_EQ(shown(), 3);
    EXPECT_FLOAT_EQ(view._lifeImages[2]->GetSceneObject().GetTransform().GetLocalScale().x, 1);
    // A break must leave no trace on a heart that returns: both its scale and its turn have to be
    // back at rest.
    EXPECT_FLOAT_EQ(view._lifeImages[2]->GetSceneObject().GetTransform().GetLocalEulerAngles().z, 0);
    view.SetLife(0);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(RuntimeData::GameplayStats().GameplayData.HeartsCount, 0);
}

TEST_F(InLevelViewsTest, TheHardIntroRisesInPausesAndFades) {
    ui::ViewBuilder b(Canvas());
    b.Panel("HardIntro").Stretch().Group(0, false, false);
    auto& view = b.Last().AddComponent<HardLevelIntroView>();
    view._canvasGroup = b.Last().GetComponent<engine::CanvasGroup>();
    b.Text("Text", "Hard level", 40).Bind(view._textRectTransform);
    b.Image("Icon", engine::Color::White()).Bind(view._bossImage);
    // The burst starts inactive, so finding it active later shows that AnimateShow switched it on.
    b.Panel("Burst").Active(false).Bind(view._particleEffect);
    b.End();
    b.End();

    auto show = view.AnimateShow();
    EXPECT_NEAR(show.Duration(), 2.25f, 1e-3f);
    // Read before any frame is stepped: the text must already be at its starting place when the
    // call returns.
    EXPECT_FLOAT_EQ(view._textRectTransform->GetAnchoredPosition().y, -750);
    Step(60);
    EXPECT_TRUE(view.TakesInput());  // 1.0 s: the icon is settling, the burst on
    EXPECT_TRUE(view._particleEffect->IsActiveSelf());
    EXPECT_NEAR(view.GroupAlpha(), 1, 1e-4f);
    EXPECT_NEAR(view._textRectTransform->GetAnchoredPosition().y, -136, 1e-3f);
    // A hide while showing finishes the show first.
    auto hide = view.AnimateHide();
    // The hide is called 1.0 s into a show of 2.25 s, yet takes only its own 0.3 s; the rest of
    // the show isn't waited for. The 30 frames that follow, 0.5 s, cover it.
    EXPECT_NEAR(hide.Duration(), 0.3f, 1e-3f);
    Step(30);
    EXPECT_FALSE(view._particleEffect->IsActiveSelf());
    EXPECT_FALSE(view.TakesInput());
    EXPECT_NEAR(view.GroupAlpha(), 0, 1e-4f);
}

}  // namespace
