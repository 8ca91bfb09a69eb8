// Family trees the level generator makes, by size, shared by the layout benchmarks so that the game's
// layout and the peer lay out the same trees. Made once per size, with a fixed seed.
#pragma once
#include <map>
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

// The families of a generated tree of about `persons` persons (0: the largest tuning).
inline const std::vector<kinloom::TreeFamilyRecord>& Tree(int persons) {
    static std::map<int, std::vector<kinloom::TreeFamilyRecord>> trees;
    auto it = trees.find(persons);
    if (it != trees.end()) return it->second;
    engine::Log::SetConsoleEnabled(false);
    engine::DataFolder::Set(std::filesystem::temp_directory_path() / "kinloom-bench-trees");
    engine::Engine engine(engine::Engine::Options{.seed = 17});
    engine.RunInitializers();
    kinloom::DynamicLevelGenerator generator;
    const kinloom::LevelData level =
        persons == kLargest ? kinloom::GenerateLargestLevel(generator, engine.GetRandom())
                               : kinloom::GenerateLevelOfAbout(generator, persons, engine.GetRandom());
    return trees.emplace(persons, kinloom::FamilyTree::FamiliesOf(level)).first->second;
}

inline int PersonCount(const std::vector<kinloom::TreeFamilyRecord>& families) {
    return static_cast<int>(kinloom::FamilyTreeLayout::PersonIdsInOrder(families).size());
}

}  // namespace benchtrees
