/*
 * Opens a main level of several stages at a portrait and a landscape screen size and checks the
 * picture behind the board. The off-screen backend and the background skin are set before the
 * scene opens; then, stage by stage, the picture's rectangle is projected through the camera and
 * must cover the screen, a shot is checked, and the stage is solved to move on.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "features/stories_skins_shop/SkinBackground.h"
#include "features/stories_skins_shop/SkinRepo.h"
#include "game/GameSkinManager.h"
#include "gameplay/GameplaySceneFixture.h"
#include "gameplay/TrayDock.h"
#include "level/model/Level.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

struct ScreenCase {
    int width, height;
};

class OldBoardBackgroundTest : public gameplaytest::GameplaySceneTest, public testing::WithParamInterface<ScreenCase> {
protected:
    // Matches the image by its own name and its parent's, so another image called Background
    // elsewhere does not count; null when there is none.
    engine::ui::Image* Background() {
        for (auto* image : GetEngine().GetWorld().FindObjectsOfType<engine::ui::Image>(true))
            if (image->GetSceneObject().GetName() == "Background" && image->GetSceneObject().GetParent() &&
                image->GetSceneObject().GetParent()->GetName() == "BackgroundCanvas")
                return image;
        return nullptr;
    }
};

// A main level wears the background skin in use, and the picture fills the screen on every stage, the
// camera's moves and zooms between stages taken with it.
TEST_P(OldBoardBackgroundTest, AMainLevelShowsTheBackgroundSkinInUseOverTheWholeScreenOnEveryStage) {
    const ScreenCase screen = GetParam();
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({screen.width, screen.height}));
    auto& gm = StartCore();
    const SkinBackground* skin = nullptr;
    // No break here: of the skins that have a sprite, the last one is used.
    for (const SkinBackground& s : gm.SkinManager()->GetSkinRepo().SkinBackgrounds())
        if (!s.Sprite().Empty()) skin = &s;
    ASSERT_NE(skin, nullptr);
    gm.SkinManager()->UseSkin(SkinType::Background, skin->Id());
    Root().ProgressManager()->SetLevelNumber(5, false);
    Open();
    Step(60);
    engine::ui::Image* background = Background();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetSprite(), skin->Sprite());
    EXPECT_EQ(background->GetColor(), engine::Color::White()) << "the picture is not tinted";

    testsupport::TempDir dir;
    const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    const size_t stages = Lvl().Sublevels().size();
    ASSERT_GE(stages, 2u);
    for (size_t stage = 0; stage < stages && Lvl().ActiveSublevel(); ++stage) {
        const std::string name = "old_background_" + size + "_stage" + std::to_string(stage + 1);
        SCOPED_TRACE(name);
        const engine::Rect r = background->GetRectTransform()->GetWorldRect();
        // The two world corners become screen points, and min and max make their order irrelevant.
        // Half a pixel is tolerated: at 720 wide the left edge may lie at 0.5 and the right one at
        // 719.5.
        const engine::Vec3 lo = camera->WorldToScreenPoint({r.x, r.y, 0});
        const engine::Vec3 hi = camera->WorldToScreenPoint({r.xMax(), r.yMax(), 0});
        EXPECT_LE(std::min(lo.x, hi.x), 0.5f);
        EXPECT_LE(std::min(lo.y, hi.y), 0.5f);
        EXPECT_GE(std::max(lo.x, hi.x), screen.width - 0.5f);
        EXPECT_GE(std::max(lo.y, hi.y), screen.height - 0.5f);
        gameplaytest::ExpectTrayDocked(*camera, Lvl(), screen.width, screen.height);
        testsupport::ExpectShot(GetEngine(), dir, name + ".png");
        // The last stage stays unsolved, since solving it would end the level.
        if (stage + 1 == stages) break;
        SolveSublevel();
        // Two seconds for the camera to reach the next stage before it is measured.
        Step(120);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, OldBoardBackgroundTest, testing::Values(ScreenCase{720, 1280}, ScreenCase{1280, 720}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
