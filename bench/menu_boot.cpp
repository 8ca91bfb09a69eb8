// Boot to the first frame of the old main menu for a returning player (level 2, old generation): kinloom's
// own start on the software renderer at 720x1280 with the fixed step, so the boot's fades cost frames, and
// the frames up to and including the first one drawn with the menu, in wall-clock time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameStart.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "sdk/liveops/ConfigService.h"

namespace {

void WriteText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

}  // namespace

static void BootToFirstMenuFrame(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / "kinloom-bench-menu-boot";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::stringstream shipped;
    shipped << std::ifstream(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json").rdbuf();
    engine::Json doc = engine::Json::parse(shipped.str());
    doc["models"]["ExperimentConfigs"][0]["RedesignGroup"] = false;
    doc["models"]["ExperimentConfigs"][0]["EnergyIsActive"] = 1;
    WriteText(root / "old_config.json", doc.dump());
    engine::Log::SetConsoleEnabled(false);
    kinloom::StartOptions options;
    options.dataDir = (root / "data").string();
    options.configFile = (root / "old_config.json").string();
    options.size = "720x1280";
    options.screenshot = (root / "unused.png").string();  // the off-screen software renderer
    options.seed = 1;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(root / "data");
        std::filesystem::create_directories(root / "data");
        WriteText(root / "data" / "prefs.json", R"({"PrefKey_LevelLinear": 2, "PrefKey_BootCount": 1})");
        state.ResumeTiming();
        {
            engine::Engine engine(kinloom::EngineOptionsFor(options));
            engine.Module<engine::RenderSystem>().SetSkipHidden(state.range(0) != 0);
            kinloom::StartGame(engine, options);
            frames = 0;
            auto menuShown = [&] {
                auto* scene = engine.GetScenes().GetActiveScene();
                return scene && scene->GetName() == "MainMenuScene";
            };
            while (!menuShown() && frames < 60 * 60) {
                engine.GetApplication().Step();
                ++frames;
            }
            engine.GetApplication().Step();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    engine::DataFolder::Reset();
    sdk::liveops::ConfigService::SetCommandLineConfig({});
    std::filesystem::remove_all(root);
    engine::Log::SetConsoleEnabled(true);
}
// The argument: 1 leaves out the draws the loading screen hides (the game's way), 0 draws everything.
BENCHMARK(BootToFirstMenuFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
