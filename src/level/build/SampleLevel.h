#pragma once
#include <cstdint>

#include "level/build/LevelData.h"

namespace kinloom {

// A level record over a sample family tree (MakeSampleFamilies), its families dealt out in order to
// `sublevelCount` sublevels, with one clue per family that has children. For benchmarks and checks.
LevelData MakeSampleLevel(int personCount, int sublevelCount, uint64_t seed);

}  // namespace kinloom
