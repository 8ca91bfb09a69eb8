// Boot to the first frame of the old generation's first screen: kinloom's own start on the software renderer at
// 720x1280 with the fixed step, so the boot's fades cost frames, and the frames up to and including the first
// one drawn with the screen the boot opens (the main menu; level 1 for a new player), in wall-clock time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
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

#include "BootFolders.h"
#include "DrawMode.h"

namespace {

void WriteText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// Steps from the start to the first frame drawn with a scene the boot opened, then `extraFrames` more; calls
// `shown` then, before the engine ends. The frames it took.
int BootToFirstScreen(const kinloom::StartOptions& options, int64_t drawMode, int extraFrames,
                      const std::function<void()>& shown) {
    engine::Engine engine(kinloom::EngineOptionsFor(options));
    SetDrawMode(engine.Module<engine::RenderSystem>(), drawMode);
    kinloom::StartGame(engine, options);
    auto* boot = engine.GetScenes().GetActiveScene();
    int frames = 0;
    auto opened = [&] {
        auto* scene = engine.GetScenes().GetActiveScene();
        return scene && scene != boot && scene->IsLoaded();
    };
    while (!opened() && frames < 60 * 60) {
        engine.GetApplication().Step();
        ++frames;
    }
    engine.GetApplication().Step();
    for (int i = 0; i < extraFrames; ++i) engine.GetApplication().Step();
    if (shown) shown();
    return frames;
}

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
    const auto kind = static_cast<BootFolder>(state.range(1));
    const auto returning = kind != kReturningFolder ? std::filesystem::path()
                                                    : ReturningFolder(root, [&](const std::filesystem::path& folder) {
                                                          kinloom::StartOptions first = options;
                                                          first.dataDir = folder.string();
                                                          // 10 s into the first level, as a player's run saves.
                                                          BootToFirstScreen(first, 2, 600, {});
                                                      });
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PrepareFolder(kind, root / "data", returning);
        state.ResumeTiming();
        frames = BootToFirstScreen(options, state.range(0), 0, [&] { state.PauseTiming(); });
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    engine::DataFolder::Reset();
    sdk::liveops::ConfigService::SetCommandLineConfig({});
    std::filesystem::remove_all(root);
    engine::Log::SetConsoleEnabled(true);
}
// The arguments: the drawing mode (DrawMode.h) and the data folder (BootFolders.h).
BENCHMARK(BootToFirstMenuFrame)
    ->ArgsProduct({{2, 0}, {kFreshFolder, kLevelTwoPrefs, kReturningFolder}})
    ->ArgNames({"draw", "folder"})
    ->Unit(benchmark::kMillisecond);
