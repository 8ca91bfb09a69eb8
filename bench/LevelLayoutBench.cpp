// Layout of whole family trees (generations, order, measures, drawing) by the number of persons.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "level/layout/FamilyTreeLayout.h"
#include "level/layout/SampleTree.h"

namespace {

using namespace kinloom;

void LayOut(benchmark::State& state, bool compact) {
    engine::Engine engine(engine::Engine::Options{.seed = 11});
    engine::Log::SetConsoleEnabled(false);
    const auto families = MakeSampleFamilies(static_cast<int>(state.range(0)), 11);
    TreeLayoutSettings settings;
    settings.removeUselessSpaceInLines = compact;
    for (auto _ : state) {
        FamilyTreeLayout layout(families, settings);
        benchmark::DoNotOptimize(layout.Run(engine.GetRandom()).ok);
    }
    state.SetComplexityN(state.range(0));
    engine::Log::SetConsoleEnabled(true);
}

void BM_LayOutTree(benchmark::State& state) { LayOut(state, false); }
BENCHMARK(BM_LayOutTree)->Arg(10)->Arg(50)->Arg(200)->Complexity();

// With the space removal switched on: it measures subtrees again for every pair of siblings.
void BM_LayOutTreeRemovingSpace(benchmark::State& state) { LayOut(state, true); }
BENCHMARK(BM_LayOutTreeRemovingSpace)->Arg(10)->Arg(50)->Arg(200)->Complexity();

}  // namespace
