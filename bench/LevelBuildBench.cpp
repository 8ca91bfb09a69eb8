// Building a level from its text: a typical shipped level and a large one of 200 persons.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "level/build/LevelBuilder.h"
#include "level/build/SampleLevel.h"

namespace {

using namespace kinloom;

void BuildFromText(benchmark::State& state, const std::string& text) {
    engine::Engine engine;
    engine.RunInitializers();
    engine::Log::SetConsoleEnabled(false);
    auto& builder = engine::SceneObject::Create("LevelBuilder").AddComponent<LevelBuilder>();
    for (auto _ : state) {
        if (!builder.BuildLevel(std::string_view{text})) state.SkipWithError("the level was refused");
        // The previous level is reclaimed at the frame's destroy phase.
        state.PauseTiming();
        engine.GetApplication().Step(1);
        state.ResumeTiming();
    }
    engine::Log::SetConsoleEnabled(true);
}

// Three sublevels, ten persons: the size of the shipped levels.
void BM_BuildTypicalLevel(benchmark::State& state) { BuildFromText(state, MakeSampleLevel(10, 3, 4).ToJson()); }
BENCHMARK(BM_BuildTypicalLevel)->Unit(benchmark::kMillisecond);

void BM_BuildLargeLevel(benchmark::State& state) { BuildFromText(state, MakeSampleLevel(200, 8, 4).ToJson()); }
BENCHMARK(BM_BuildLargeLevel)->Unit(benchmark::kMillisecond);

}  // namespace
