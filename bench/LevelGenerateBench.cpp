// Generating a level from tuning values, and generating and building it: a typical main level, a large one,
// and the cost against the number of persons (which should grow no worse than n log n).
#include <benchmark/benchmark.h>

#include <set>

#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "foundation/util/ListExtension.h"
#include "level/build/LevelBuilder.h"
#include "level/generator/DynamicLevelGenerator.h"
#include "level/generator/GeneratedLevelCheck.h"

namespace {

kinloom::DynamicLevelTuner Tuning(int sublevels, int maxFamilies, int maxChildren) {
    kinloom::DynamicLevelTuner t;
    t.sublevelCount = sublevels;
    t.minFamilyCountPersSublevel = 1;
    t.maxFamilyCountPersSublevel = maxFamilies;
    t.minChildrenCountInFamily = 1;
    t.maxChildrenCountInFamily = maxChildren;
    t.chanceOfProfession = 0.5f;
    return t;
}

// With `build`, each generated level is also built into a level object by a headless engine's builder.
void Generate(benchmark::State& state, kinloom::DynamicLevelTuner tuning, bool build = false) {
    engine::Log::SetConsoleEnabled(false);
    engine::DataFolder::Set(std::filesystem::temp_directory_path() / "kinloom-bench-levels");
    engine::Engine engine(engine::Engine::Options{});
    engine.RunInitializers();
    auto& builder = engine::SceneObject::Create("LevelBuilder").AddComponent<kinloom::LevelBuilder>();
    kinloom::DynamicLevelGenerator generator;
    generator.tuner = tuning;
    engine.SeedRandom(7);
    size_t persons = 0;
    for (auto _ : state) {
        kinloom::LevelData level = generator.GenerateLevelData(engine.GetRandom());
        persons += kinloom::PersonCount(level);
        if (build) {
            if (!builder.BuildLevel(level)) state.SkipWithError("a generated level was refused");
            // The previous level is reclaimed at the destroy phase of a frame, outside the measure.
            state.PauseTiming();
            engine.GetApplication().Step(1);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(level);
    }
    state.counters["persons"] = static_cast<double>(persons) / static_cast<double>(state.iterations());
}

const kinloom::DynamicLevelTuner kTypical = Tuning(4, 3, 4);
const kinloom::DynamicLevelTuner kLarge = Tuning(kinloom::DynamicLevelTuner::kMaxSublevels,
                                                 kinloom::DynamicLevelTuner::kMaxFamiliesPerSublevel,
                                                 kinloom::DynamicLevelTuner::kMaxChildren);

void GenerateTypicalLevel(benchmark::State& state) { Generate(state, kTypical); }
void GenerateLargeLevel(benchmark::State& state) { Generate(state, kLarge); }
void GenerateAndBuildTypicalLevel(benchmark::State& state) { Generate(state, kTypical, true); }
void GenerateAndBuildLargeLevel(benchmark::State& state) { Generate(state, kLarge, true); }

// Fixed three families per sublevel and two children per family: the persons grow with the sublevels.
void GenerateAndBuildBySublevels(benchmark::State& state) {
    auto tuning = Tuning(static_cast<int>(state.range(0)), 3, 2);
    tuning.minFamilyCountPersSublevel = 3;
    tuning.minChildrenCountInFamily = 2;
    Generate(state, tuning, state.range(1) != 0);
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(GenerateTypicalLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(GenerateLargeLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(GenerateAndBuildTypicalLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(GenerateAndBuildLargeLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(GenerateAndBuildBySublevels)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 12, 1), {0}})
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();
BENCHMARK(GenerateAndBuildBySublevels)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 12, 1), {1}})
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();
