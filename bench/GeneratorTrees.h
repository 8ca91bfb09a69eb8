// Family trees the level generator makes, by size, shared by the layout benchmarks so that the game's
// layout and the peer lay out the same trees. Trees of one size differ a lot in shape (the time to lay out
// two trees of a hundred persons can differ threefold), so each size is a set of trees, made once with a
// fixed seed, and the benchmarks report the mean time per tree of the set.
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "level/build/FamilyTree.h"
#include "level/generator/DynamicLevelGenerator.h"
#include "level/generator/LevelOfSize.h"
#include "level/layout/FamilyTreeLayout.h"

namespace benchtrees {

// The sizes measured; 0 stands for the generator's largest level.
inline constexpr int kLargest = 0;
inline const std::vector<int64_t> kSizes = {10, 25, 50, 75, 100, 125, kLargest};
// Trees per size.
inline constexpr int kTreesPerSize = 8;

using Families = std::vector<kinloom::TreeFamilyRecord>;

// The families of the generated trees of about `persons` persons (0: the largest tuning).
inline const std::vector<Families>& Trees(int persons) {
    static std::map<int, std::vector<Families>> trees;
    auto it = trees.find(persons);
    if (it != trees.end()) return it->second;
    engine::Log::SetConsoleEnabled(false);
    engine::DataFolder::Set(std::filesystem::temp_directory_path() / "kinloom-bench-trees");
    // One seed per size: adding a size leaves the trees of the others as they are.
    engine::Engine engine(engine::Engine::Options{.seed = 17u + static_cast<uint64_t>(persons)});
    engine.RunInitializers();
    kinloom::DynamicLevelGenerator generator;
    std::vector<Families> made;
    for (int i = 0; i < kTreesPerSize; ++i) {
        const kinloom::LevelData level =
            persons == kLargest ? kinloom::GenerateLargestLevel(generator, engine.GetRandom())
                                : kinloom::GenerateLevelOfAbout(generator, persons, engine.GetRandom());
        made.push_back(kinloom::FamilyTree::FamiliesOf(level));
    }
    return trees.emplace(persons, std::move(made)).first->second;
}

inline int PersonCount(const Families& families) {
    return static_cast<int>(kinloom::FamilyTreeLayout::PersonIdsInOrder(families).size());
}

// Trees larger than the game makes, from the generator's largest: each next tree hangs below the one before,
// its oldest parent married (by a childless family) to a childless person of the youngest row above, so a
// move high in the tree carries everything hung below it, as in the generator's own trees. Each tree's ids
// are prefixed with its number; trees are added until the whole holds about `persons` persons.
inline const std::vector<Families>& JoinedTrees(int persons) {
    static std::map<int, std::vector<Families>> trees;
    auto it = trees.find(persons);
    if (it != trees.end()) return it->second;
    const std::vector<Families>& parts = Trees(kLargest);
    std::vector<Families> made;
    for (int i = 0; i < kTreesPerSize; ++i) {
        Families joined;
        size_t count = 0;
        std::string hangFrom;
        for (int t = 0; count * 10 < static_cast<size_t>(persons) * 9; ++t) {
            const Families& part = parts[(i + t) % parts.size()];
            const std::string prefix = "t" + std::to_string(t) + ":";
            const size_t first = joined.size();
            std::set<std::string> parents;
            for (const auto& f : part) {
                kinloom::TreeFamilyRecord copy{prefix + f.id, {}, {}};
                for (const auto& p : f.parents) {
                    copy.parents.push_back(prefix + p);
                    parents.insert(prefix + p);
                }
                for (const auto& c : f.children) copy.children.push_back(prefix + c);
                joined.push_back(std::move(copy));
            }
            if (!hangFrom.empty())
                joined.push_back({"join" + std::to_string(t), {hangFrom, joined[first].parents.front()}, {}});
            // The next tree hangs from the last childless person of the last family with one.
            hangFrom.clear();
            for (size_t f = joined.size(); f-- > first && hangFrom.empty();)
                for (const auto& c : joined[f].children)
                    if (!parents.count(c)) hangFrom = c;
            count += static_cast<size_t>(PersonCount(part));
            if (hangFrom.empty()) break;
        }
        made.push_back(std::move(joined));
    }
    return trees.emplace(persons, std::move(made)).first->second;
}

// Runs `layOut` on every tree of the set once per iteration and reports the mean time per tree (manual
// time: register the benchmark with UseManualTime), with the mean number of persons as the complexity's N.
template <class LayOut>
void TimeEachOf(benchmark::State& state, const std::vector<Families>& trees, LayOut&& layOut) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const auto& families : trees) layOut(families);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count() / static_cast<double>(trees.size()));
    }
    double persons = 0;
    for (const auto& families : trees) persons += PersonCount(families);
    persons /= static_cast<double>(trees.size());
    state.counters["persons"] = persons;
    state.SetComplexityN(static_cast<int64_t>(std::lround(persons)));
}

// The generator's trees of about state.range(0) persons (0: its largest).
template <class LayOut>
void TimePerTree(benchmark::State& state, LayOut&& layOut) {
    TimeEachOf(state, Trees(static_cast<int>(state.range(0))), std::forward<LayOut>(layOut));
}

// Joined trees of about state.range(0) persons.
template <class LayOut>
void TimePerJoinedTree(benchmark::State& state, LayOut&& layOut) {
    TimeEachOf(state, JoinedTrees(static_cast<int>(state.range(0))), std::forward<LayOut>(layOut));
}

}  // namespace benchtrees
