// Building a level from its text: a typical shipped level, the largest shipped one and a large one of 200
// persons.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "level/build/LevelBuilder.h"
#include "engine/Resources.h"
#include "level/build/SampleLevel.h"
#include "level/generator/GeneratedLevelCheck.h"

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

// The shipped main level with the most persons (its first stage is solved as it is built).
void BM_BuildLargestShippedLevel(benchmark::State& state) {
    std::string largest;
    size_t most = 0;
    const auto config = nlohmann::json::parse(engine::Resources::LoadText("Config/game_config.json").value_or("{}"));
    for (const auto& record : config["models"]["Levels"]) {
        const std::string text = record.value("JsonData", "");
        if (auto level = LevelData::FromJson(text); level && PersonCount(*level) > most) most = PersonCount(*level), largest = text;
    }
    BuildFromText(state, largest);
}
BENCHMARK(BM_BuildLargestShippedLevel)->Unit(benchmark::kMillisecond);

void BM_BuildLargeLevel(benchmark::State& state) { BuildFromText(state, MakeSampleLevel(200, 8, 4).ToJson()); }
BENCHMARK(BM_BuildLargeLevel)->Unit(benchmark::kMillisecond);

}  // namespace
