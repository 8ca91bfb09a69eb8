/*
 * Dresses three board cards and a filled tray in a frame and a panel, draws them offscreen and
 * checks the pixels. Build sets up the backend, camera, people and tray; each test applies its
 * generation's skins, and Shoot saves the picture and returns the colour of the tray's line. The
 * older skins come from GameSkinManager and are applied without waiting, while the newer ones come
 * from SkinService and return tasks that must finish before the shot.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/SkinService.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/GameManagerSettings.h"
#include "game/GameSkinManager.h"
#include "level/tray/TrayFixture.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

// Board cards and the tray dressed by a shipped frame and panel that are not the defaults, in each
// generation's form.
class SkinnedBoardPictureTest : public traytest::TrayFixture {
protected:
    // Holds plain pointers to the people and the tray and frees nothing.
    struct Scene {
        std::vector<Person*> board;
        std::vector<Person*> tray;
        PersonDrawer* drawer = nullptr;
    };
    Scene Build() {
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        // Half the view height is 6.4 units, so 12.8 units cover 1280 pixels: 100 pixels to a
        // unit. Shoot relies on this scale, so the two must change together.
        MakeMainCamera(6.4f, engine::Color::FromBytes(253, 247, 238));
        Scene scene;
        const char* faces[] = {"👴", "👵", "👩‍⚕️"};
        for (int i = 0; i < 3; ++i) {
            // Gives the ids M0, F1 and M2 at x = -2.2, 0 and 2.2.
            Person& p = MakePerson(i == 1 ? "F1" : "M" + std::to_string(i), {-2.2f + 2.2f * i, 1.5f, 0});
            p.SetName(i == 0 ? "Arthur" : i == 1 ? "Martha" : "Clara");
            p.SetPortraitSprite(engine::Sprite::Emoji(faces[i]));
            scene.board.push_back(&p);
        }
        // At 100 pixels to a unit the tray spans the full 720 pixels, and its centre falls on row
        // (6.4 + 5.3) * 100 = 1170, inside the band Shoot samples.
        scene.drawer = &MakeTray(7.2f, {0, -5.3f, 0});
        scene.tray = Fill(*scene.drawer, {"M4", "F5", "M6", "F7"});
        for (Person* p : scene.tray) p->SetPortraitSprite(engine::Sprite::Emoji(p->ID()[0] == 'M' ? "👨‍🚀" : "👩‍🎨"));
        return scene;
    }
    // Saves the picture and checks it is no flat fill; the pixel on the tray's top line.
    uint32_t Shoot(const std::string& name, PersonDrawer& drawer) {
        Step(4);
        std::string path = (dir / name).string();
        EXPECT_TRUE(GetEngine().Module<engine::RenderSystem>().SaveScreenshot(path));
        if (const char* keep = std::getenv("KINLOOM_KEEP_PNG")) {
            // With an error code the copy does not throw, so a folder that cannot be written to
            // leaves the test's result alone.
            std::error_code ec;
            std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        auto png = testsupport::PngImage::Load(path);
        EXPECT_FALSE(png.Empty());
        // The check above has already failed the test; this return only keeps the code below from
        // reading pixels that are not there. ASSERT_FALSE would not compile in a function that
        // returns a value.
        if (png.Empty()) return 0;
        EXPECT_GT(png.ColourCount(3), 200u);
        std::set<uint32_t> trayColours;
        // Samples every second pixel of rows 1050 to 1248, which makes 100 rows of 360 pixels.
        for (int y = 1280 - 230; y < 1280 - 30; y += 2)
            for (int x = 0; x < 720; x += 2) trayColours.insert(png.Pixel(x, y));
        EXPECT_GT(trayColours.size(), 100u) << "cards in the tray";
        const float lineY = drawer.AccentRenderer()->GetTransform().GetPosition().y;
        // World y points up and picture rows count down, hence the subtraction: a line at y = -4
        // would be read at row 1040. Column 60 lies near the left edge.
        return png.Pixel(60, static_cast<int>((6.4f - lineY) * 100));
    }
    testsupport::TempDir dir;
};

TEST_F(SkinnedBoardPictureTest, TheOldGoldFrameAndWoodPanelOffScreen) {
    Scene scene = Build();
    GameSkinManager skins;
    skins.LoadSettings(GameManagerSettings::Shipped());
    const SkinFrame* frame = skins.GetSkinFrame("frame_gold");
    const SkinPanel* panel = skins.GetSkinPanel("panel_wood");
    ASSERT_TRUE(frame && panel);
    for (Person* p : scene.board) p->ApplySkin(*frame);
    for (Person* p : scene.tray) p->ApplySkin(*frame);
    scene.drawer->ApplySkin(*panel);
    const uint32_t line = Shoot("kinloom_old_skins.png", *scene.drawer);
    // Red sits in bits 16 to 23 of the pixel.
    EXPECT_LT((line >> 16) & 0xFF, 140u) << "the wood panel's dark brown line";
}

TEST_F(SkinnedBoardPictureTest, TheNewerStarFrameAndMarblePanelOffScreen) {
    Scene scene = Build();
    const SimpleFrameSkin* frame = SkinService::GetConfig().GetSkinFrame("frame_star");
    const SimplePanelSkin* panel = SkinService::GetConfig().GetSkinPanel("panel_marble");
    ASSERT_TRUE(frame && panel);
    std::vector<engine::Task<>> loads;
    for (Person* p : scene.board) loads.push_back(p->ApplySkin(*frame));
    for (Person* p : scene.tray) loads.push_back(p->ApplySkin(*frame));
    loads.push_back(scene.drawer->ApplySkin(*panel));
    // All the tasks must be done before the shot, or the picture could show cards or a tray not
    // yet dressed. If they do not finish, the test stops without taking it.
    ASSERT_TRUE(StepUntil([&] {
        for (auto& t : loads)
            if (!t.IsDone()) return false;
        return true;
    }, 60));
    const uint32_t line = Shoot("kinloom_newer_skins.png", *scene.drawer);
    const uint32_t r = (line >> 16) & 0xFF, b = line & 0xFF;
    // The margin is added to blue because both values are unsigned: with r = 5, r - 10 would wrap
    // to a huge number. Red may exceed blue by up to 9.
    EXPECT_GT(b + 10, r) << "the marble panel's grey-blue line";
}

}  // namespace
