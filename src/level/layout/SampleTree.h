#pragma once
#include <cstdint>
#include <vector>

#include "level/layout/FamilyTreeLayout.h"

namespace kinloom {

// Plausible family trees of a given size for benchmarks and checks: a root couple, then each family's
// children, some of whom marry someone from outside (now and then twice) and have children of their own.
// The same seed gives the same tree.
std::vector<TreeFamilyRecord> MakeSampleFamilies(int personCount, uint64_t seed);

}  // namespace kinloom
