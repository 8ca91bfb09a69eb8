#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "level/model/LevelFixture.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

class LevelPictureTest : public leveltest::LevelFixture {};

// The second stage as the player sees it: the first stage's cards placed, its parents dimmed, the camera on
// stage 2's setting and its tray docked along the bottom.
TEST_F(LevelPictureTest, SecondStageFramedOffScreen) {
    auto& render = GetEngine().Module<engine::RenderSystem>();
    render.SetBackend(engine::MakeOffscreenBackend({540, 960}));
    engine::SceneObject& camObject = Create("Main Camera");
    camObject.SetTag("MainCamera");
    auto& cam = camObject.AddComponent<engine::Camera>();
    cam.SetBackgroundColor(engine::Color::FromBytes(255, 244, 226));

    BuildLevel();
    auto& arranger = MakeArranger();
    level->Initialize(arranger);
    for (const char* id : {"M1", "F1", "M2"}) {
        Place(id);
        persons[id]->SetAsDrawable(false);
        persons[id]->SetSortingLayer("Default");
    }
    level->_activeSublevel = stage2.sublevel;
    level->AnimateActivateSublevelItems(level->GetToBeActiveSublevelItems(*stage2.sublevel), 0).Complete();
    level->AnimateEnableOrDisableSublevelItems(*stage2.sublevel, 0).Complete();
    stage2.drawer->AnimateShow(0).Complete();

    LevelCamSetting c = arranger.GetLevelCamSetting(*level, *stage2.sublevel);
    camObject.GetTransform().SetPosition({c.Position.x, c.Position.y, -10});
    cam.SetOrthographicSize(c.OrthoSize);

    Step(2);
    testsupport::TempDir dir;
    std::string path = (dir / "kinloom_level_stage2.png").string();
    ASSERT_TRUE(render.SaveScreenshot(path));

    auto png = testsupport::PngImage::Load(path);
    ASSERT_FALSE(png.Empty());
    EXPECT_GT(png.ColourCount(3), 150u);  // portraits, names and the tray, not a flat fill
    // The tray spans the screen's width at its docked height; the top of the screen is the backdrop.
    engine::Vec3 tray = cam.WorldToScreenPoint(stage2.drawer->GetTransform().GetPosition());
    int trayRow = png.Height() - static_cast<int>(tray.y);
    EXPECT_GT(trayRow, png.Height() * 3 / 4);
    EXPECT_NE(png.Pixel(4, trayRow), 0xFFF4E2u);
    EXPECT_NE(png.Pixel(png.Width() - 4, trayRow), 0xFFF4E2u);
    EXPECT_EQ(png.Pixel(4, 20), 0xFFF4E2u);
}

}  // namespace
