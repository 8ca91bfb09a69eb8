#pragma once
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "level/layout/FamilyLinker.h"

namespace kinloom {

// Numbers family generations from the youngest up: childless families get 0, the families of their parents
// 1, and so on. The reverse of the build's numbering, which does not use it.
class GenerationProcessor {
public:
    static void SetFamilyGenerations(std::vector<FamilyLinker>& familyLinkers);

private:
    using FamiliesOfPerson = std::unordered_map<int, std::vector<FamilyLinker*>>;
    static void SetParentGenerations(FamilyLinker& family, const FamiliesOfPerson& map, int current,
                                     std::set<std::string>& visited);
};

}  // namespace kinloom
