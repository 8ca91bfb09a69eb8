// Layout of whole family trees (construct and Run: generations, order, measures, drawing, overlap mends) by
// the number of persons, on sets of trees of the level generator (about 10, 25, 50, 75, 100 and 125 persons
// and the largest level it makes; the mean time per tree) and on the evenly grown sample trees.
// Run with --benchmark_repetitions and take the medians: the machine's load moves single runs.
#include <benchmark/benchmark.h>

#include "GeneratorTrees.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "level/layout/FamilyTreeLayout.h"
#include "level/layout/SampleTree.h"

namespace {

using namespace kinloom;

bool LayOut(const std::vector<TreeFamilyRecord>& families, bool compact) {
    TreeLayoutSettings settings;
    settings.removeUselessSpaceInLines = compact;
    // The same sides every time: the root choice decides the picture.
    engine::Random random(3);
    FamilyTreeLayout layout(families, settings);
    return layout.Run(random).ok;
}

void LayOutGenerated(benchmark::State& state, bool compact) {
    engine::Engine engine;
    engine::Log::SetConsoleEnabled(false);
    benchtrees::TimePerTree(state, [&](const auto& families) { benchmark::DoNotOptimize(LayOut(families, compact)); });
    engine::Log::SetConsoleEnabled(true);
}

void BM_LayOutGeneratedTree(benchmark::State& state) { LayOutGenerated(state, false); }
BENCHMARK(BM_LayOutGeneratedTree)->ArgsProduct({benchtrees::kSizes})->UseManualTime()->Unit(benchmark::kMicrosecond)->Complexity();

void BM_LayOutGeneratedTreeRemovingSpace(benchmark::State& state) { LayOutGenerated(state, true); }
BENCHMARK(BM_LayOutGeneratedTreeRemovingSpace)
    ->ArgsProduct({benchtrees::kSizes})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

// Evenly grown trees without families met only through a child.
void BM_LayOutSampleTree(benchmark::State& state) {
    engine::Engine engine;
    engine::Log::SetConsoleEnabled(false);
    const auto families = MakeSampleFamilies(static_cast<int>(state.range(0)), 11);
    for (auto _ : state) benchmark::DoNotOptimize(LayOut(families, false));
    const int persons = benchtrees::PersonCount(families);
    state.counters["persons"] = persons;
    state.SetComplexityN(persons);
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_LayOutSampleTree)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
