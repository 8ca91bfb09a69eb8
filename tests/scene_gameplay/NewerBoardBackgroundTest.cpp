/*
 * Plays a level stage by stage at a portrait and a landscape size, checking on each stage that the
 * background picture covers the whole screen and taking a shot of it. The picture's world
 * rectangle is projected through the current camera, so camera moves and zooms count in the
 * result.
 */
#include <gtest/gtest.h>

#include <string>

#include "RegularLoopFixture.h"
#include "engine/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "features/stories_skins_shop/SimpleBackgroundSkin.h"
#include "scene_gameplay/LevelBackground.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

struct ScreenCase {
    // Becomes part of the test's name and of the shot's file name, so it keeps to letters and
    // digits.
    const char* name;
    int width, height;
};

class NewerBoardBackgroundTest : public looptest::RegularLoopTest, public testing::WithParamInterface<ScreenCase> {
protected:
    // The background's corners on the screen, in pixels.
    engine::Rect BackgroundOnScreen() {
        auto* background = GetEngine().GetWorld().FindFirstObjectOfType<LevelBackground>(true);
        EXPECT_NE(background, nullptr);
        // The expectation above does not stop the function. The empty rectangle returned here then
        // fails the coverage check too, as its right edge is 0.
        if (!background || !background->background) return {};
        const engine::Rect r = background->background->GetRectTransform()->GetWorldRect();
        const engine::Vec3 lo = Camera().WorldToScreenPoint({r.x, r.y, 0});
        const engine::Vec3 hi = Camera().WorldToScreenPoint({r.xMax(), r.yMax(), 0});
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    void ExpectCoversTheScreen(const ScreenCase& c, const std::string& when) {
        SCOPED_TRACE(when);
        const engine::Rect r = BackgroundOnScreen();
        // Half a pixel of rounding is allowed at each edge, so at a width of 720 the right edge
        // must reach 719.5. Reaching beyond the screen is fine.
        EXPECT_LE(r.x, 0.5f);
        EXPECT_LE(r.y, 0.5f);
        EXPECT_GE(r.xMax(), c.width - 0.5f);
        EXPECT_GE(r.yMax(), c.height - 0.5f);
    }
};

// The board's background skin fills the whole screen on every stage, the camera's moves and zooms between
// stages taken with it.
TEST_P(NewerBoardBackgroundTest, TheBackgroundFillsTheScreenOnEveryStage) {
    const ScreenCase c = GetParam();
    // Set before the launch, so the level is laid out for this screen size from the start.
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({c.width, c.height}));
    Launch(5);
    // A background skin in use, so the background is a picture and not the camera's own colour.
    auto* background = GetEngine().GetWorld().FindFirstObjectOfType<LevelBackground>(true);
    ASSERT_NE(background, nullptr);
    SimpleBackgroundSkin garden;
    garden.BackgroundSkinKey = "bg_garden";
    background->ApplySkin(garden).Forget();
    Step(60);
    testsupport::TempDir dir;
    const size_t stages = Lvl().Sublevels().size();
    // With a single stage there would be no camera change between stages to check.
    ASSERT_GE(stages, 2u);
    for (size_t stage = 0; stage < stages && State()->LevelState != GameplayState::Finished; ++stage) {
        const std::string name = std::string("newer_background_") + c.name + "_stage" + std::to_string(stage + 1);
        ExpectCoversTheScreen(c, name);
        testsupport::ExpectShot(GetEngine(), dir, name + ".png");
        SolveSublevel();
        // Two seconds of frames let the move to the next stage settle before it is measured.
        Step(120);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, NewerBoardBackgroundTest,
                         testing::Values(ScreenCase{"720x1280", 720, 1280}, ScreenCase{"1280x720", 1280, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
