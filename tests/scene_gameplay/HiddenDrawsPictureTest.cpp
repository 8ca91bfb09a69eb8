#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GlobalLifetimeScope.h"
#include "app/LoadingTransition.h"
#include "app/SceneLoader.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/PngImage.h"
#include "support/TempDir.h"
#include "support/WindowGame.h"

using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 20261230;

SceneLoader& Loader() { return GlobalLifetimeScope::Current()->Resolve<SceneLoader>(); }
bool Covering() { return GlobalLifetimeScope::Current()->Resolve<LoadingTransition>().AnyActive(); }

struct Start {
    const char* name;
    bool oldGeneration;
    bool returning;  // at level 3; else a new player, whose first level opens under the loading screen
};

class HiddenDrawsPictureTest : public ::testing::TestWithParam<Start> {
protected:
    // The frame as it stands drawn twice: leaving hidden draws out and showing the still part from its
    // picture, and drawing everything. The two pictures are the same. Returns how many draws were left out.
    int SamePicture(menutest::OldRoadRun& run, const std::string& screen) {
        auto& render = run.GetEngine().Module<engine::RenderSystem>();
        const auto folder = testsupport::ShotsFolder("HiddenDrawsPictureTest_shots");
        const std::string stem = std::string(GetParam().name) + "_" + screen;
        render.SetSkipHidden(true);
        render.SetCacheStill(true);
        // The same state drawn again: art still tweening is baked exactly by the second frame, the still
        // picture made by the third.
        for (int i = 0; i < 3; ++i) render.RenderFrame();
        const int hidden = render.LastFrame().hidden;
        EXPECT_GT(render.LastFrame().still, 0) << stem << " shows its still part from the picture";
        EXPECT_TRUE(render.SaveScreenshot((folder / (stem + ".png")).string()));
        render.SetSkipHidden(false);
        render.SetCacheStill(false);
        render.RenderFrame();
        EXPECT_EQ(render.LastFrame().hidden, 0);
        EXPECT_EQ(render.LastFrame().still, 0);
        EXPECT_TRUE(render.SaveScreenshot((folder / (stem + "_all_drawn.png")).string()));
        render.SetSkipHidden(true);
        render.SetCacheStill(true);
        const auto skipped = testsupport::PngImage::Load((folder / (stem + ".png")).string());
        const auto all = testsupport::PngImage::Load((folder / (stem + "_all_drawn.png")).string());
        EXPECT_FALSE(skipped.Empty());
        EXPECT_GT(skipped.ColourCount(16), 3u) << stem << " is drawn";
        int differing = 0;
        for (int y = 0; y < skipped.Height() && y < all.Height(); ++y)
            for (int x = 0; x < skipped.Width() && x < all.Width(); ++x)
                if (skipped.Pixel(x, y) != all.Pixel(x, y)) ++differing;
        EXPECT_EQ(differing, 0) << stem;
        return hidden;
    }
};

TEST_P(HiddenDrawsPictureTest, MainScreensLookTheSameWithHiddenDrawsLeftOutAndTheStillPartShownFromAPicture) {
    testsupport::TempDir dir;
    const auto data = dir / "data", config = dir / "old_config.json";
    std::filesystem::create_directories(data);
    if (GetParam().returning)
        testsupport::WriteFile(data / engine::Prefs::kFileName, engine::Json{{"PrefKey_LevelLinear", 3}}.dump());
    if (GetParam().oldGeneration) menutest::WriteOldGenerationConfig(config);
    menutest::OldRoadRun run(data, GetParam().oldGeneration ? config : std::filesystem::path(), "720x1280", kSeed);
    run.GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    if (GetParam().returning) {
        if (GetParam().oldGeneration)
            ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30));
        else
            ASSERT_TRUE(run.StepUntil([] { return Loader().LobbyScene() && !Covering(); }, 60 * 30));
        run.Step(90);
        SamePicture(run, "menu");
        return;
    }
    // The loading screen over the level being built: what it hides is left out.
    auto& render = run.GetEngine().Module<engine::RenderSystem>();
    ASSERT_TRUE(run.StepUntil([&] { return Covering() && render.LastFrame().hidden > 0; }, 60 * 30));
    EXPECT_GT(SamePicture(run, "loading"), 0);
    ASSERT_TRUE(run.StepUntilPlayable());
    run.Step(30);
    SamePicture(run, "level1");
}

INSTANTIATE_TEST_SUITE_P(Generations, HiddenDrawsPictureTest,
                         ::testing::Values(Start{"newer_new", false, false}, Start{"newer_returning", false, true},
                                           Start{"old_new", true, false}, Start{"old_returning", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
