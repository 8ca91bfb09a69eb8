// Boot to the first frame: a fresh engine made ready as the game makes its own, its initialisers, the boot
// scene with the run's scope and start-up, and one headless frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/AppRegistration.h"
#include "app/RegisterAll.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

static void BootToFirstFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "kinloom-bench-boot";
    engine::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        engine::DataFolder::Set(dir);
        state.ResumeTiming();
        {
            engine::Engine::Options options;
            options.fixedStep = true;
            engine::Engine engine(options);
            kinloom::PrepareEngine(engine);
            engine.RunInitializers();
            benchmark::DoNotOptimize(engine.GetScenes().LoadScene(kinloom::app::kBootScene));
            engine.GetApplication().Step();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    engine::DataFolder::Reset();
    std::filesystem::remove_all(dir);
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BootToFirstFrame)->Unit(benchmark::kMillisecond);
