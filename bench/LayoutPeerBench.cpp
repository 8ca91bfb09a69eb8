// The same generator trees as LevelLayoutBench, laid out by the peer graph-drawing library's layered layout
// in this process (persons as boxes, each family a point joined to its parents and children) and by ours,
// so one run gives both at the same load. Benchmarks only; the game never links the library.
// Trees larger than the game makes (the generator's largest hung one below the other, about 150 to 600 persons)
// are laid out here by both, for a second fit of the growth.
#include <benchmark/benchmark.h>
#include <graphviz/gvc.h>

#include <string>
#include <unordered_map>

#include "GeneratorTrees.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "level/layout/FamilyTreeLayout.h"

namespace {

using namespace kinloom;

char* Text(const char* s) { return const_cast<char*>(s); }

void LayOut(GVC_t* gvc, const benchtrees::Families& families) {
    Agraph_t* g = agopen(Text("tree"), Agdirected, nullptr);
    agattr(g, AGNODE, Text("shape"), Text("box"));
    std::unordered_map<std::string, Agnode_t*> persons;
    auto person = [&](const std::string& id) {
        auto [it, added] = persons.try_emplace(id, nullptr);
        if (added) it->second = agnode(g, Text(id.c_str()), 1);
        return it->second;
    };
    for (const auto& f : families) {
        Agnode_t* family = agnode(g, Text(("family:" + f.id).c_str()), 1);
        agsafeset(family, Text("shape"), Text("point"), Text("box"));
        for (const auto& p : f.parents) agedge(g, person(p), family, nullptr, 1);
        for (const auto& c : f.children) agedge(g, family, person(c), nullptr, 1);
    }
    benchmark::DoNotOptimize(gvLayout(gvc, g, "dot"));
    gvFreeLayout(gvc, g);
    agclose(g);
}

void BM_PeerLayOutGeneratedTree(benchmark::State& state) {
    GVC_t* gvc = gvContext();
    benchtrees::TimePerTree(state, [&](const auto& families) { LayOut(gvc, families); });
    gvFreeContext(gvc);
}
BENCHMARK(BM_PeerLayOutGeneratedTree)
    ->ArgsProduct({benchtrees::kSizes})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

const std::vector<int64_t> kJoinedSizes = {150, 300, 450, 600};

void BM_PeerLayOutJoinedTree(benchmark::State& state) {
    GVC_t* gvc = gvContext();
    benchtrees::TimePerJoinedTree(state, [&](const auto& families) { LayOut(gvc, families); });
    gvFreeContext(gvc);
}
BENCHMARK(BM_PeerLayOutJoinedTree)->ArgsProduct({kJoinedSizes})->UseManualTime()->Unit(benchmark::kMicrosecond)->Complexity();

// Ours on the same trees, in the same run as the peer: construct and Run, the sides drawn from one seed.
template <class TimeTrees>
void LayOutOurs(benchmark::State& state, TimeTrees&& timeTrees) {
    engine::Engine engine;
    engine::Log::SetConsoleEnabled(false);
    timeTrees(state, [&](const auto& families) {
        engine::Random random(3);
        FamilyTreeLayout layout(families);
        if (!layout.Run(random).ok) state.SkipWithError("a tree was refused");
    });
    engine::Log::SetConsoleEnabled(true);
}

void BM_LayOutGeneratedTree(benchmark::State& state) {
    LayOutOurs(state, [](auto& s, auto&& layOut) { benchtrees::TimePerTree(s, layOut); });
}
BENCHMARK(BM_LayOutGeneratedTree)
    ->ArgsProduct({benchtrees::kSizes})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

void BM_LayOutJoinedTree(benchmark::State& state) {
    LayOutOurs(state, [](auto& s, auto&& layOut) { benchtrees::TimePerJoinedTree(s, layOut); });
}
BENCHMARK(BM_LayOutJoinedTree)->ArgsProduct({kJoinedSizes})->UseManualTime()->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
