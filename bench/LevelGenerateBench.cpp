// Generating a level from tuning values: a typical main level, a large one, and the cost against the
// number of persons (the generator should grow no worse than n log n).
#include <benchmark/benchmark.h>

#include <set>

#include "engine/Random.h"
#include "foundation/util/ListExtension.h"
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

void Generate(benchmark::State& state, kinloom::DynamicLevelTuner tuning) {
    kinloom::DynamicLevelGenerator generator;
    generator.tuner = tuning;
    engine::Random::SeedShared(7);
    kinloom::ListExtension::SeedShuffle(7);
    size_t persons = 0;
    for (auto _ : state) {
        kinloom::LevelData level = generator.GenerateLevelData();
        persons += kinloom::PersonCount(level);
        benchmark::DoNotOptimize(level);
    }
    state.counters["persons"] = static_cast<double>(persons) / static_cast<double>(state.iterations());
}

void GenerateTypicalLevel(benchmark::State& state) { Generate(state, Tuning(4, 3, 4)); }
void GenerateLargeLevel(benchmark::State& state) {
    Generate(state, Tuning(kinloom::DynamicLevelTuner::kMaxSublevels, kinloom::DynamicLevelTuner::kMaxFamiliesPerSublevel,
                           kinloom::DynamicLevelTuner::kMaxChildren));
}

// Fixed three families per sublevel and two children per family: the persons grow with the sublevels.
void GenerateBySublevels(benchmark::State& state) {
    auto tuning = Tuning(static_cast<int>(state.range(0)), 3, 2);
    tuning.minFamilyCountPersSublevel = 3;
    tuning.minChildrenCountInFamily = 2;
    Generate(state, tuning);
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(GenerateTypicalLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(GenerateLargeLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(GenerateBySublevels)->DenseRange(1, 12, 1)->Unit(benchmark::kMicrosecond)->Complexity();
