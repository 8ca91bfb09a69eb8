/*
 * Draws the level-end screens off screen, saves them as PNG files and checks the pictures and the
 * layout. Shoot() restarts the engine, lets a callback build one screen on a fresh canvas, steps
 * frames, saves the picture and makes the checks common to all shots. The corner and stacking
 * tests then measure the view in the world that Shoot() leaves running. Those measurements must
 * come before the next Shoot(), whose restart replaces that world.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SkinOfferPopup.h"
#include "foundation/config/DataEditor.h"
#include "foundation/util/DateTimeExtension.h"
#include "game/GameSkinManager.h"
#include "game/manager/RootFixture.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/FailResultView.h"
#include "gameplay/WinChallengeResultView.h"
#include "gameplay/WinResultView.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

// The level-end screens drawn off screen, each over the game's own colours, as a player sees them.
class ResultPicturesTest : public RootTest {
protected:
    // The screenshot's path.
    std::string Shoot(const std::string& name, const std::function<void(engine::SceneObject& canvas)>& show, int frames,
                      engine::PixelSize size = {720, 1280}) {
        // The order matters: the backend is set after the restart and before Started(), so the
        // engine comes up already drawing to an off-screen target of the requested size.
        Restart();
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend(size));
        Started();
        // Switched on before show() builds the view, so the shots do not depend on the loaded
        // economy value.
        DataEditor::Economy::General->LevelCanDoubleCoins = true;
        auto& canvas = engine::SceneObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        show(canvas);
        Step(frames);
        // When the variable names a directory, pictures go there and outlive the test: "/out"
        // gives "/out/fail_result.png". The directory is not created here. Otherwise they go to
        // the fixture's temporary directory.
        const char* keep = std::getenv("KINLOOM_KEEP_SHOTS");
        const std::string file = keep ? std::string(keep) + "/" + name + ".png" : (shots / (name + ".png")).string();
        EXPECT_TRUE(GetEngine().Module<engine::RenderSystem>().SaveScreenshot(file)) << name;
        auto png = testsupport::PngImage::Load(file);
        EXPECT_FALSE(png.Empty()) << name;
        // EXPECT does not stop the function, so an empty picture leaves here before its colours
        // are counted. The path is returned all the same, and a caller that needs pixels has to
        // load and check the file itself.
        if (png.Empty()) return file;
        EXPECT_GT(png.ColourCount(3), 60u) << name << ": not a flat fill";
        auto& fonts = GetEngine().Module<engine::FontSet>();
        // Covers the texts of the whole world, not just the view under test; empty and hidden ones
        // are skipped because they draw nothing.
        for (auto* text : GetEngine().GetWorld().FindObjectsOfType<engine::ui::Text>()) {
            if (text->GetText().empty() || !text->GetSceneObject().IsActiveInHierarchy()) continue;
            EXPECT_TRUE(engine::MissingGlyphs(fonts, text->GetText(), text->GetStyle()).empty()) << name << ": " << text->GetText();
        }
        return file;
    }
    // The screen rect (pixels, y up) of the view's object `name`; empty when it is missing or inactive.
    engine::Rect OnScreen(engine::SceneObject& view, const char* name) {
        // Converts two opposite corners of the local rect and takes their difference as the size:
        // corners at (40, 200) and (680, 900) give x 40, y 200, width 640, height 700. This suits
        // unrotated objects only. A corner that cannot be converted also gives the empty rect, so
        // callers check the size before using it.
        auto* object = engine::ui::FindInView(view, name);
        if (!object || !object->IsActiveInHierarchy()) return {};
        const engine::RectTransform& rect = *object->GetRectTransform();
        const engine::Rect r = rect.GetRect();
        engine::Vec2 low, high;
        if (!engine::ui::LocalToScreenPoint(rect, {r.x, r.y}, low) || !engine::ui::LocalToScreenPoint(rect, {r.x + r.width, r.y + r.height}, high))
            return {};
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    // The result is dereferenced without a check, so the latest Shoot() must have built a T. Since
    // each shot starts from a restart, a view from an earlier shot is not picked up.
    template <class T>
    engine::SceneObject& ViewOf() {
        return GetEngine().GetWorld().FindFirstObjectOfType<T>(true)->GetSceneObject();
    }
    // Belongs to the fixture object, which GoogleTest creates anew for each test, so paths into it
    // are for use within the same test.
    testsupport::TempDir shots;
};

// The checks for these screens are the ones inside Shoot(); the frame count decides which moment
// of the animation is captured.
TEST_F(ResultPicturesTest, TheLevelEndScreens) {
    // No callback is added, so nothing here starts the button animation, and 60 * 2 + 20 = 140
    // frames capture an earlier moment than the 420 of the next shot.
    Shoot("win_result_fly_in", [](engine::SceneObject& canvas) {
        auto& win = WinResultView::Build(canvas);
        win.AnimateShow(WinResultData(true, 12, 240, 10, 30, 8, {SimpleGameItem::Coins(40), SimpleGameItem::Hammers(3), {GameItemType::Hint, 1}}, GameplayMode::Default));
    }, 60 * 2 + 20);
    Shoot("win_result_buttons", [](engine::SceneObject& canvas) {
        auto& win = WinResultView::Build(canvas);
        // The view does not bring in its buttons by itself in these tests: the callback does, so
        // it is added before AnimateShow(). Capturing win by reference is fine after this lambda
        // returns, because the view lives in the world and not on the stack.
        win.PreButtonShowCallback.Add(win, [&win] { win.AnimateShowButton(); });
        win.AnimateShow(WinResultData(true, 12, 240, 10, 30, 8, {SimpleGameItem::Coins(40), SimpleGameItem::Hammers(3)}, GameplayMode::Default));
    }, 60 * 7);
    // After the double is watched: the doubled rewards beside Continue alone, no used button left blank.
    Shoot("win_result_doubled", [](engine::SceneObject& canvas) {
        auto& win = WinResultView::Build(canvas);
        // Three stages run in turn: the show animation, the buttons, then the doubling once the
        // buttons have finished. Doubling earlier would not show the change from a complete button
        // row, and the 600 frames leave 180 more than the plain button shot.
        win.PreButtonShowCallback.Add(win, [&win] { win.AnimateShowButton().OnComplete(win, [&win] { win.DoubleReward(true); }); });
        win.AnimateShow(WinResultData(true, 12, 240, 10, 30, 8, {SimpleGameItem::Coins(40), SimpleGameItem::Hammers(3)}, GameplayMode::Default));
    }, 60 * 10);
    Shoot("win_challenge_three_stars", [](engine::SceneObject& canvas) {
        auto& win = WinChallengeResultView::Build(canvas);
        win.PreButtonShowCallback.Add(win, [&win] { win.AnimateShowButton(); });
        win.AnimateShow(WinChallengeResultData(3, 240, {SimpleGameItem::Coins(60)}, 10, 0, 0, GameplayMode::Challenge));
    }, 60 * 7);
    Shoot("fail_result", [](engine::SceneObject& canvas) {
        auto& fail = FailResultView::Build(canvas);
        fail.PreButtonShowCallback.Add(fail, [&fail] { fail.AnimateShowButton(); });
        fail.AnimateShow(true, true);
    }, 60 * 3);
    Shoot("revive_coins_and_ads", [](engine::SceneObject& canvas) {
        auto& revive = BaseReviveView::Build<DefReviveView>(canvas, "ReviveView");
        // The button state is set before AnimateShow(), so the screen appears with its final set
        // of buttons.
        revive.SetButtonState(BaseReviveView::ButtonState::CoinsAndAds);
        revive.SetIsCancelUseEnergy(true);
        revive.AnimateShow();
    }, 60 * 3);
    Shoot("revive_waiting_video", [](engine::SceneObject& canvas) {
        auto& revive = BaseReviveView::Build<DefReviveView>(canvas, "ReviveView");
        revive.SetButtonState(BaseReviveView::ButtonState::CoinsAndTimeoutAds);
        // Puts the end time 90 * 60 = 5400 past the current epoch time, far enough that the wait
        // is still running when the picture is taken after 180 frames.
        revive.SetButtonTime(DateTimeExtension::ToEpoch(engine::DateTime::Now()) + 90 * 60);
        revive.AnimateShow();
    }, 60 * 3);
    // This popup comes from the root and is not built on the canvas passed in, hence the unnamed
    // parameter and the captured this.
    Shoot("skin_offer", [this](engine::SceneObject&) {
        auto* popup = Root().SkinOfferPopup();
        popup->SetOfferSkin(Root().SkinManager()->GetExclusiveUnownedSkin());
        popup->AnimateShow();
    }, 60 * 2);
}

// Every card of the level-end screens has rounded corners, as the game's other popups have: just inside
// each corner of the card the screen shows what is behind it, not the card.
TEST_F(ResultPicturesTest, TheLevelEndCardsHaveRoundedCorners) {
    struct Case {
        const char* name;
        // Returns the view's object so that its cards can be found by name afterwards. The lambdas
        // below spell out the reference return type, because a deduced one would drop the
        // reference and not fit this signature.
        std::function<engine::SceneObject&(engine::SceneObject& canvas)> build;
        // Object names looked up inside the view; each must be active and wider than 40 pixels
        // when the picture is taken.
        std::vector<const char*> cards;
    };
    const Case cases[] = {
        {"corners_revive", [](engine::SceneObject& canvas) -> engine::SceneObject& {
             auto& revive = BaseReviveView::Build<DefReviveView>(canvas, "ReviveView");
             revive.SetButtonState(BaseReviveView::ButtonState::CoinsAndAds);
             revive.AnimateShow();
             return revive.GetSceneObject();
         }, {"Card", "ActionsCard"}},
        {"corners_win", [](engine::SceneObject& canvas) -> engine::SceneObject& {
             auto& win = WinResultView::Build(canvas);
             win.AnimateShow(WinResultData(true, 12, 240, 10, 30, 8, {SimpleGameItem::Coins(40)}, GameplayMode::Default));
             return win.GetSceneObject();
         }, {"Card", "RewardBar"}},
        {"corners_challenge_win", [](engine::SceneObject& canvas) -> engine::SceneObject& {
             auto& win = WinChallengeResultView::Build(canvas);
             win.AnimateShow(WinChallengeResultData(3, 240, {SimpleGameItem::Coins(60)}, 10, 0, 0, GameplayMode::Challenge));
             return win.GetSceneObject();
         }, {"Card", "StarBackground", "RewardBar"}},
        {"corners_fail", [](engine::SceneObject& canvas) -> engine::SceneObject& {
             auto& fail = FailResultView::Build(canvas);
             fail.AnimateShow(true, true);
             return fail.GetSceneObject();
         }, {"Card"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled in by the callback and still valid after Shoot() returns, since the world stays
        // up until the next case restarts it.
        engine::SceneObject* view = nullptr;
        const std::string file = Shoot(c.name, [&](engine::SceneObject& canvas) { view = &c.build(canvas); }, 60 * 3);
        ASSERT_NE(view, nullptr);
        const auto png = testsupport::PngImage::Load(file);
        ASSERT_FALSE(png.Empty());
        for (const char* name : c.cards) {
            const engine::Rect card = OnScreen(*view, name);
            // A missing or hidden card comes back as an empty rect of width 0 and stops the test
            // here, before pixels are read at meaningless positions.
            ASSERT_GT(card.width, 40) << name;
            // The card's own colour halfway down its left edge, against the pixels two in from each corner.
            const int left = static_cast<int>(card.x) + 2, right = static_cast<int>(card.x + card.width) - 3;
            // OnScreen() measures y upwards while picture rows count down from the top, so y is
            // flipped. In a picture 1280 high, a card at y 200 with height 700 covers rows 380 to
            // 1079, giving top 382 and bottom 1077, each two rows in from the edge.
            const int top = png.Height() - static_cast<int>(card.y + card.height) + 2, bottom = png.Height() - static_cast<int>(card.y) - 3;
            // Halfway down, the edge is straight even on a rounded card, so this pixel shows the
            // card itself. A square corner would show the same colour and fail the comparison
            // below.
            const uint32_t middle = png.Pixel(left, (top + bottom) / 2);
            for (auto [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}})
                EXPECT_NE(png.Pixel(x, y), middle) << name << " square at " << x << "," << y;
        }
    }
}

// The win card stacks the ribbon, the emoji only where the level shows one (a couple win), the rewards and the
// buttons with no empty band between them, inside the screen at every screen shape.
TEST_F(ResultPicturesTest, TheWinCardStacksItsPartsWithoutAnEmptyBand) {
    // Two portrait shapes and one landscape, each with and without the emoji, make six shots.
    const engine::PixelSize sizes[] = {{720, 1280}, {540, 960}, {1280, 720}};
    for (const engine::PixelSize size : sizes)
        for (const bool couple : {false, true}) {
            // Size and variant are both in the name, as in "win_band_720x1280_couple", so the
            // shots do not overwrite each other in a shared directory.
            const std::string name = "win_band_" + std::to_string(size.width) + "x" + std::to_string(size.height) + (couple ? "_couple" : "_main");
            SCOPED_TRACE(name);
            Shoot(name, [couple](engine::SceneObject& canvas) {
                auto& win = WinResultView::Build(canvas);
                win.PreButtonShowCallback.Add(win, [&win] { win.AnimateShowButton(); });
                // The first argument is the negated flag: a couple win passes false, and that is
                // the case in which the emoji is expected below.
                win.AnimateShow(WinResultData(!couple, 12, 240, 10, 30, 8, {SimpleGameItem::Coins(40), SimpleGameItem::Hammers(3)}, GameplayMode::Default));
            }, 60 * 7, size);
            engine::SceneObject& view = ViewOf<WinResultView>();
            // Scales with the screen height: 51.2 pixels at 1280, 38.4 at 960 and 28.8 at 720.
            const float allowed = 0.04f * size.height;  // a gap of about 50 units of the 1280-high canvas
            // Listed from top to bottom, because the gap loop compares each part with the one
            // before it. The emoji joins only for a couple win; in the other case it would be
            // measured as an empty rect.
            std::vector<engine::Rect> column{OnScreen(view, "TopRibbon")};
            if (couple) column.push_back(OnScreen(view, "Emoji"));
            column.push_back(OnScreen(view, "RewardBar"));
            column.push_back(OnScreen(view, "Buttons"));
            // Checked for all parts before any gap is computed, since a missing part is an empty
            // rect at 0 and would give misleading gaps.
            for (size_t i = 0; i < column.size(); ++i) ASSERT_GT(column[i].height, 0) << "part " << i;
            for (size_t i = 1; i < column.size(); ++i) {
                // With y pointing up, the gap is the bottom of the upper part minus the top of the
                // lower one. A ribbon at y 900 above a bar at y 700 with height 180 leaves 900 -
                // 880 = 20; a negative value means they overlap.
                const float gap = column[i - 1].y - (column[i].y + column[i].height);
                EXPECT_GE(gap, 0) << "part " << i << " overlaps the one above";
                EXPECT_LE(gap, allowed) << "an empty band above part " << i;
            }
            const engine::Rect card = OnScreen(view, "Card");
            // The card's lower and upper edges must both lie on the screen, which is tightest in
            // the landscape size with its 720 rows.
            EXPECT_GE(card.y, 0);
            EXPECT_LE(card.y + card.height, size.height);
            EXPECT_LE(column.back().y - card.y, allowed) << "an empty band under the buttons";
        }
}

}  // namespace
