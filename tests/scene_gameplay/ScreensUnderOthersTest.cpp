/*
 * Starts a whole run twice, once into the lobby and once into the old menu, and checks what is
 * drawn when that first screen is up. Save data and configuration are written to a temporary
 * folder, the run is stepped until its screen is ready, and an off-screen picture is taken. The
 * verdict comes from the camera count of the last frame and from the sprites still enabled in the
 * world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GlobalLifetimeScope.h"
#include "app/LoadingTransition.h"
#include "app/SceneLoader.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/di/LifetimeScope.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "lobby/PlayButton.h"
#include "lobby/UIRoot.h"
#include "scene_gameplay/VictoryWindow.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/PngImage.h"
#include "support/TempDir.h"
#include "support/WindowGame.h"

using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 20261229;

SceneLoader& Loader() { return GlobalLifetimeScope::Current()->Resolve<SceneLoader>(); }
UIRoot* GameRoot() {
    auto* scope = engine::di::LifetimeScope::Of(Loader().GameScene());
    return scope ? scope->TryResolve<UIRoot>() : nullptr;
}
// A loaded lobby scene is not enough: a transition may still be covering it, so both conditions
// are needed.
bool LobbyReady() { return Loader().LobbyScene() && !GlobalLifetimeScope::Current()->Resolve<LoadingTransition>().AnyActive(); }

// Uses EXPECT because a fatal assertion can only be used in a function that returns void.
testsupport::PngImage Shot(menutest::OldRoadRun& run, const std::string& name) {
    const auto file = testsupport::ShotsFolder("ScreensUnderOthersTest_shots") / name;
    EXPECT_TRUE(run.GetEngine().Module<engine::RenderSystem>().SaveScreenshot(file.string()));
    return testsupport::PngImage::Load(file.string());
}

struct Start {
    // Names both the picture file and the generated test, so it may hold only letters, digits and
    // underscores.
    const char* name;
    bool oldGeneration;
};

class ScreensUnderOthersTest : public ::testing::TestWithParam<Start> {};

// Once the lobby or the old menu is open, the boot scene (kept loaded for its services) draws nothing more:
// one camera draws the frame, not the boot camera and its wide backdrop under it.
TEST_P(ScreensUnderOthersTest, TheBootViewIsNotDrawnUnderTheFirstScene) {
    testsupport::TempDir dir;
    const auto data = dir / "data", config = dir / "old_config.json";
    std::filesystem::create_directories(data);
    // The saved progress has to exist before the run is created on this folder.
    testsupport::WriteFile(data / engine::Prefs::kFileName, engine::Json{{"PrefKey_LevelLinear", 3}}.dump());
    if (GetParam().oldGeneration) menutest::WriteOldGenerationConfig(config);
    menutest::OldRoadRun run(data, GetParam().oldGeneration ? config : std::filesystem::path(), "720x1280", kSeed);
    if (GetParam().oldGeneration)
        ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30));
    else
        ASSERT_TRUE(run.StepUntil(LobbyReady, 60 * 30));
    run.Step(120);
    auto& render = run.GetEngine().Module<engine::RenderSystem>();
    // The steps after the switch let the new backend draw frames before the count is read.
    render.SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    run.Step(2);
    Shot(run, std::string(GetParam().name) + ".png");
    EXPECT_EQ(render.LastFrame().cameras, 1);
    bool bootDrawn = false;
    // The boot scene stays loaded, so finding its backdrop is no failure; only an enabled one on
    // an active object is.
    for (auto* renderer : run.GetEngine().GetWorld().FindObjectsOfType<engine::SpriteRenderer>())
        if (renderer->GetSceneObject().GetName() == "Background" && renderer->IsActiveAndEnabled()) bootDrawn = true;
    EXPECT_FALSE(bootDrawn) << "the boot scene's backdrop";
}

INSTANTIATE_TEST_SUITE_P(Generations, ScreensUnderOthersTest,
                         ::testing::Values(Start{"lobby", false}, Start{"old_menu", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
