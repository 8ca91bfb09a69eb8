/*
 * Walks from each childless family to the families that share one of its parents, one number
 * higher per step, keeping the larger number where walks meet.
 */
#include "level/layout/GenerationProcessor.h"

namespace kinloom {

void GenerationProcessor::SetFamilyGenerations(std::vector<FamilyLinker>& familyLinkers) {
    FamiliesOfPerson map;
    for (auto& f : familyLinkers) {
        // Listed under both roles, a parent leads to the family they were born into and also to
        // their other couples.
        for (int p : f.parents) map[p].push_back(&f);
        for (int c : f.children) map[c].push_back(&f);
    }
    std::vector<FamilyLinker*> leaves;
    for (auto& f : familyLinkers)
        if (f.children.empty()) {
            f.familyGenerationIndex = 0;
            leaves.push_back(&f);
        }
    for (FamilyLinker* leaf : leaves) {
        // Fresh per leaf, so a longer walk can still pass through families an earlier one met.
        std::set<std::string> visited;
        SetParentGenerations(*leaf, map, 1, visited);
    }
}

void GenerationProcessor::SetParentGenerations(FamilyLinker& family, const FamiliesOfPerson& map, int current,
                                               std::set<std::string>& visited) {
    // Without this, two couples sharing a parent would raise each other forever: 0, 1, 2, 3 and so
    // on.
    if (!visited.insert(family.id).second) return;
    for (int parent : family.parents) {
        auto it = map.find(parent);
        if (it == map.end()) continue;
        const std::vector<FamilyLinker*> families = it->second;
        for (FamilyLinker* other : families) {
            if (other == &family) continue;
            if (other->familyGenerationIndex == -1 || other->familyGenerationIndex < current) {
                other->familyGenerationIndex = current;
                SetParentGenerations(*other, map, current + 1, visited);
            }
        }
    }
}

}  // namespace kinloom
