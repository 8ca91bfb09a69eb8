// Start to the first lobby frame for a player past level 1: a fresh engine made ready as the game makes its
// own, drawing on the software renderer at the default window size, the boot scene's start-up behind the
// loading screen (the splash in virtual time), up to the first frame drawn with the lobby shown.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/AppRegistration.h"
#include "app/RegisterAll.h"
#include "app/SceneLoader.h"
#include "app/signals/SceneChangedSignal.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "foundation/config/DataEditor.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/progress/ProgressRules.h"
#include "sdk/liveops/ConfigService.h"

static void StartToFirstLobbyFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "kinloom-bench-lobby";
    engine::Log::SetConsoleEnabled(false);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        engine::DataFolder::Set(dir);
        kinloom::PersonalDataManager::ResetInstance();
        sdk::liveops::ConfigService::ResetInstance();
        kinloom::DataEditor::Reset();
        {
            // A player who has passed level 1 in an earlier run.
            engine::Engine seed;
            engine::Prefs::Current().SetInt(kinloom::ProgressRules::kPrefKeyLevelLinear, 2);
            engine::Prefs::Current().Save();
        }
        state.ResumeTiming();
        {
            engine::Engine::Options options;
            options.fixedStep = true;
            engine::Engine engine(options);
            kinloom::PrepareEngine(engine);
            engine.Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({540, 960}));
            engine.Module<engine::RenderSystem>().SetSkipHidden(state.range(0) != 0);
            engine.RunInitializers();
            bool lobbyShown = false;
            auto sub = engine::MessageBus::Current().Subscribe<kinloom::SceneChangedSignal>(
                [&](const kinloom::SceneChangedSignal& s) { lobbyShown |= s.Scene == kinloom::SceneLoader::SceneType::Lobby; });
            benchmark::DoNotOptimize(engine.GetScenes().LoadScene(kinloom::app::kBootScene));
            frames = 0;
            while (!lobbyShown && frames < 3000) {
                engine.GetApplication().Step();
                ++frames;
            }
            engine.GetApplication().Step();
            if (!lobbyShown) state.SkipWithError("the lobby never showed");
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    engine::DataFolder::Reset();
    std::filesystem::remove_all(dir);
    engine::Log::SetConsoleEnabled(true);
}
// The argument: 1 leaves out the draws the loading screen hides (the game's way), 0 draws everything.
BENCHMARK(StartToFirstLobbyFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);
