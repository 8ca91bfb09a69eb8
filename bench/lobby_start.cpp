// Start to the first frame of the newer generation's first screen (the lobby; level 1 for a new player): a
// fresh engine made ready as the game makes its own, drawing on the software renderer at the default window
// size, the boot scene's start-up behind the loading screen (the splash in virtual time), up to the first frame
// drawn with that screen shown.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>

#include "app/AppRegistration.h"
#include "app/RegisterAll.h"
#include "app/SceneLoader.h"
#include "app/signals/SceneChangedSignal.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "foundation/config/DataEditor.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "sdk/liveops/ConfigService.h"

#include "BootFolders.h"
#include "DrawMode.h"

namespace {

void ResetServices(const std::filesystem::path& data) {
    engine::DataFolder::Set(data);
    kinloom::PersonalDataManager::ResetInstance();
    sdk::liveops::ConfigService::ResetInstance();
    kinloom::DataEditor::Reset();
}

// From the start to the first frame drawn with the lobby or a level shown, then `extraFrames` more; calls
// `shown` then, before the engine ends. The frames it took, -1 when nothing showed.
int StartToFirstScreen(int64_t drawMode, int extraFrames, const std::function<void()>& shown) {
    engine::Engine::Options options;
    options.fixedStep = true;
    engine::Engine engine(options);
    kinloom::PrepareEngine(engine);
    engine.Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({540, 960}));
    SetDrawMode(engine.Module<engine::RenderSystem>(), drawMode);
    engine.RunInitializers();
    bool opened = false;
    auto sub = engine::MessageBus::Current().Subscribe<kinloom::SceneChangedSignal>(
        [&](const kinloom::SceneChangedSignal& s) { opened |= s.Scene != kinloom::SceneLoader::SceneType::None; });
    benchmark::DoNotOptimize(engine.GetScenes().LoadScene(kinloom::app::kBootScene));
    int frames = 0;
    while (!opened && frames < 3000) {
        engine.GetApplication().Step();
        ++frames;
    }
    engine.GetApplication().Step();
    for (int i = 0; i < extraFrames; ++i) engine.GetApplication().Step();
    if (shown) shown();
    return opened ? frames : -1;
}

}  // namespace


static void StartToFirstLobbyFrame(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / "kinloom-bench-lobby";
    const auto dir = root / "data";
    std::filesystem::remove_all(root);
    engine::Log::SetConsoleEnabled(false);
    const auto kind = static_cast<BootFolder>(state.range(1));
    const auto returning = kind != kReturningFolder ? std::filesystem::path()
                                                    : ReturningFolder(root, [](const std::filesystem::path& folder) {
                                                          ResetServices(folder);
                                                          // 10 s into the first level, as a player's run saves.
                                                          StartToFirstScreen(2, 600, {});
                                                      });
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PrepareFolder(kind, dir, returning);
        ResetServices(dir);
        state.ResumeTiming();
        frames = StartToFirstScreen(state.range(0), 0, [&] { state.PauseTiming(); });
        state.ResumeTiming();
        if (frames < 0) state.SkipWithError("no screen showed");
    }
    state.counters["frames"] = frames;
    engine::DataFolder::Reset();
    std::filesystem::remove_all(root);
    engine::Log::SetConsoleEnabled(true);
}
// The arguments: the drawing mode (DrawMode.h) and the data folder (BootFolders.h).
BENCHMARK(StartToFirstLobbyFrame)
    ->ArgsProduct({{2, 0}, {kFreshFolder, kLevelTwoPrefs, kReturningFolder}})
    ->ArgNames({"draw", "folder"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
