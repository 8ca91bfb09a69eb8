#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Line.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "engine/RectTransform.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/localisation/Localizer.h"
#include "game/GameManager.h"
#include "gameplay/HintView.h"
#include "gameplay/TrayDock.h"
#include "gameplay/modes/CoupleContent.h"
#include "gameplay/modes/CoupleLine.h"
#include "gameplay/modes/CoupleTutorialLevel.h"
#include "level/manager/TutorialArrow.h"
#include "gameplay/modes/CoupleLoopFixture.h"
#include "support/PngImage.h"
#include "support/TempDir.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;
using engine::Vec3;

namespace {

class CoupleScenePictureTest : public coupleloop::CoupleLoopTest {
protected:
    void SetUp() override { GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280})); }
    // Four couples scattered by the arranger, as a shipped level plays.
    void BeginScattered() {
        auto record = coupleloop::ThreeCouples();
        record.couples = {4, 4, 1};
        record.maleCards = record.femaleCards = 4;
        record.fixedPositions.clear();
        Begin(record);
    }
    // The screen as a PNG: not a flat fill, and every text shown has its glyphs.
    void Shoot(const std::string& name, size_t minColours) {
        testsupport::TempDir tmp;
        const char* keep = std::getenv("KINLOOM_KEEP_SHOTS");
        const std::string file = keep ? std::string(keep) + "/" + name : (tmp / name).string();
        ASSERT_TRUE(GetEngine().Module<engine::RenderSystem>().SaveScreenshot(file));
        auto png = testsupport::PngImage::Load(file);
        ASSERT_FALSE(png.Empty());
        EXPECT_EQ(png.Width(), 720);
        EXPECT_EQ(png.Height(), 1280);
        EXPECT_GT(png.ColourCount(3), minColours);
        auto& fonts = GetEngine().Module<engine::FontSet>();
        int texts = 0;
        for (auto* text : GetEngine().GetWorld().FindObjectsOfType<engine::ui::Text>()) {
            if (text->GetText().empty() || !text->GetSceneObject().IsActiveInHierarchy()) continue;
            ++texts;
            EXPECT_TRUE(engine::MissingGlyphs(fonts, text->GetText(), text->GetStyle()).empty()) << text->GetText();
        }
        EXPECT_GT(texts, 3);
    }
};

// In play: one couple's line snapped to the partner (solid) while the pointer is held, and an open line
// (dashed) from another person.
TEST_F(CoupleScenePictureTest, TheCoupleSceneInPlayWithASolidAndADashedLine) {
    BeginScattered();
    Do(&engine::InputScript::Press, At(0));
    Do(&engine::InputScript::Move, At(0) + (At(1) - At(0)) * 0.5f);
    Do(&engine::InputScript::Move, At(1));
    ASSERT_TRUE(manager->_coupleLine->Line()->IsEnabled());
    EXPECT_FALSE(manager->_coupleLine->Line()->GetDashed()) << "snapped";
    engine::SceneObject* open = engine::Instantiate(manager->_coupleLine->GetSceneObject());
    auto& dashed = *open->GetComponent<CoupleLine>();
    dashed.SetLineDashed(true);
    dashed.SetLineColor(manager->_connectIncompleteColor);
    dashed.SetLineStartPos(At(2));
    // Out across open ground, long enough to show its dashes.
    dashed.SetLineEndPos(At(2) + Vec3{-2.2f, 0.4f, 0});
    Step(2);
    Shoot("couple_scene_in_play.png", 300);
}

// Screen pixels of a view, on an overlay canvas or on one its camera draws.
engine::Rect ScreenRect(const engine::RectTransform& rect) {
    const engine::Rect world = rect.GetWorldRect();
    auto* canvas = rect.GetSceneObject().GetComponentInParent<engine::Canvas>();
    canvas = canvas ? canvas->RootCanvas() : nullptr;
    const engine::Camera* camera = canvas && canvas->EffectiveMode() == engine::Canvas::RenderMode::Camera ? canvas->GetWorldCamera() : nullptr;
    return camera ? gameplaytest::OnScreen(*camera, world) : world;
}

// The first couple level's tutorial texts stand clear of the clue panel, each on its own lines.
TEST_F(CoupleScenePictureTest, TheTutorialTextsStandClearOfTheClues) {
    const CoupleLevelRecord* shipped = CoupleContent::Current().FindLevel("CoupleTutorialLevel");
    ASSERT_NE(shipped, nullptr);
    Begin(*shipped);
    Step(60);
    auto* tutorial = dynamic_cast<CoupleTutorialLevel*>(&Lvl());
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(manager->_hintView);
    const engine::Rect clues = ScreenRect(*manager->_hintView->_backgroundRenderer->GetRectTransform());
    int texts = 0;
    for (auto* text : tutorial->GetSceneObject().GetComponentsInChildren<engine::ui::Text>()) {
        if (text->GetText().empty() || !text->GetSceneObject().IsActiveInHierarchy()) continue;
        ++texts;
        const engine::Rect box = ScreenRect(*text->GetRectTransform());
        SCOPED_TRACE(text->GetText());
        EXPECT_TRUE(box.yMax() <= clues.yMin() + 0.5f || box.yMin() >= clues.yMax() - 0.5f)
            << "over the clue panel: text " << box.yMin() << ".." << box.yMax() << ", clues " << clues.yMin() << ".." << clues.yMax();
        EXPECT_GE(box.xMin(), -0.5f);
        EXPECT_LE(box.xMax(), 720.5f);
        EXPECT_GE(box.yMin(), -0.5f);
        for (const auto& person : Lvl().ActivePersons()) {
            const engine::Rect card = gameplaytest::OnScreen(*camera, person->GetBounds());
            EXPECT_TRUE(box.yMax() <= card.yMin() || box.yMin() >= card.yMax() || box.xMax() <= card.xMin() || box.xMin() >= card.xMax())
                << "over " << person->ID();
        }
    }
    EXPECT_EQ(texts, 2);
    Shoot("couple_tutorial.png", 100);
}

// The tutorial's arrow stands just past the end of the first clue's text, on its line, pointing back at it: on
// the right of an English clue, pointing left; on the left of an Arabic one, which ends there, turned to point right.
TEST_F(CoupleScenePictureTest, TheTutorialArrowPointsAtTheFirstClue) {
    const CoupleLevelRecord* found = CoupleContent::Current().FindLevel("CoupleTutorialLevel");
    ASSERT_NE(found, nullptr);
    const CoupleLevelRecord shipped = *found;  // the content ends with its engine
    struct Case {
        Language language;
        const char* shot;
        bool endsOnTheLeft;
    };
    const Case cases[] = {{Language::English, "couple_tutorial_arrow.png", false},
                          {Language::Arabic, "couple_tutorial_arrow_ar.png", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        Restart();
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        StartCore();
        GameManager::Current()->Localizer()->SetActiveLanguage(c.language);
        Step(4);
        UseLevel(coupleloop::CoupleAsset(shipped));
        Open();
        Step(60);
        auto* tutorial = dynamic_cast<CoupleTutorialLevel*>(&Lvl());
        ASSERT_TRUE(tutorial && tutorial->_tutorialArrow);
        engine::ui::Text* clue = manager->_hintView->FirstClueText().Get();
        ASSERT_NE(clue, nullptr);
        SCOPED_TRACE(clue->GetText());
        auto& arrowRect = *tutorial->_tutorialArrow->_rectTransform;
        ASSERT_TRUE(arrowRect.GetSceneObject().IsActiveInHierarchy());
        const engine::Rect text = ScreenRect(*clue->GetRectTransform()), arrow = ScreenRect(arrowRect);
        const float scale = text.width / clue->GetRectTransform()->GetRect().width;
        const float width = clue->GetPreferredWidth() * scale;
        EXPECT_NEAR(arrow.Center().y, text.Center().y, text.height / 2) << "on the clue's line";
        if (c.endsOnTheLeft) {
            const float end = text.xMax() - width;
            EXPECT_LT(arrow.xMax(), end + 1) << "past the text's end, not over it";
            EXPECT_GT(arrow.xMax(), end - 80 * scale) << "beside the text's end";
        } else {
            const float end = text.xMin() + width;
            EXPECT_GT(arrow.xMin(), end - 1) << "past the text's end, not over it";
            EXPECT_LT(arrow.xMin(), end + 80 * scale) << "beside the text's end";
        }
        // The arrow is drawn pointing left; turned round, it points right.
        EXPECT_EQ(arrowRect.GetSceneObject().GetTransform().GetLocalScale().x < 0, c.endsOnTheLeft);
        Shoot(c.shot, 100);
    }
}

TEST_F(CoupleScenePictureTest, TheFailView) {
    BeginScattered();
    manager->_canLose = true;
    Lvl().SetLife(1);
    Draw(At(0), At(3), 20);
    ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return Fail().ButtonsShown(); }, 60 * 10));
    Step(30);
    Shoot("couple_fail_view.png", 100);
}

TEST_F(CoupleScenePictureTest, TheWinView) {
    BeginScattered();
    Lvl().SetRewards({SimpleGameItem::Coins(40), SimpleGameItem::Hammers(3)});
    // A line that meets a third card on its way snaps to that card; once cards leave, every couple has a
    // clear line (the arranger made the board solvable).
    for (int pass = 0; pass < 4 && !Lvl().CheckHintsCompletion(); ++pass)
        for (int c = 0; c < 4; ++c)
            if (P(2 * c).GetSceneObject().IsActiveSelf() && ColliderOn(P(2 * c))) Draw(At(2 * c), At(2 * c + 1), 90);
    ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return Win().IsButtonShown(Win()._actionButton); }, 60 * 20)) << Lvl().GetCompletedHintCount();
    // The rewards have flown in and the buttons are up.
    Step(60 * 4);
    EXPECT_GT(Win().GroupAlpha(), 0.99f);
    Shoot("couple_win_view.png", 100);
}

}  // namespace
