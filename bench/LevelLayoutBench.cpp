// Layout of whole family trees (construct and Run: generations, order, measures, drawing, overlap mends) by
// the number of persons, on trees of the level generator (about 10, 25, 50 and 100 persons and the largest
// level it makes) and on the evenly grown sample trees.
#include <benchmark/benchmark.h>

#include "GeneratorTrees.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "level/layout/FamilyTreeLayout.h"
#include "level/layout/SampleTree.h"

namespace {

using namespace kinloom;

void LayOut(benchmark::State& state, const std::vector<TreeFamilyRecord>& families, bool compact) {
    engine::Engine engine;
    engine::Log::SetConsoleEnabled(false);
    TreeLayoutSettings settings;
    settings.removeUselessSpaceInLines = compact;
    for (auto _ : state) {
        // The same sides every time: the root choice decides the picture.
        engine::Random random(3);
        FamilyTreeLayout layout(families, settings);
        benchmark::DoNotOptimize(layout.Run(random).ok);
    }
    const int persons = benchtrees::PersonCount(families);
    state.counters["persons"] = persons;
    state.SetComplexityN(persons);
    engine::Log::SetConsoleEnabled(true);
}

const std::vector<int64_t> kSizes = {10, 25, 50, 100, benchtrees::kLargest};

void BM_LayOutGeneratedTree(benchmark::State& state) {
    LayOut(state, benchtrees::Tree(static_cast<int>(state.range(0))), false);
}
BENCHMARK(BM_LayOutGeneratedTree)->ArgsProduct({kSizes})->Unit(benchmark::kMicrosecond)->Complexity();

void BM_LayOutGeneratedTreeRemovingSpace(benchmark::State& state) {
    LayOut(state, benchtrees::Tree(static_cast<int>(state.range(0))), true);
}
BENCHMARK(BM_LayOutGeneratedTreeRemovingSpace)->ArgsProduct({kSizes})->Unit(benchmark::kMicrosecond)->Complexity();

// Evenly grown trees without families met only through a child.
void BM_LayOutSampleTree(benchmark::State& state) {
    LayOut(state, MakeSampleFamilies(static_cast<int>(state.range(0)), 11), false);
}
BENCHMARK(BM_LayOutSampleTree)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
