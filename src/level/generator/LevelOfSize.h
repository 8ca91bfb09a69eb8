#pragma once
#include "level/build/LevelData.h"

namespace kinloom {

class DynamicLevelGenerator;

// Generated levels of a chosen size, for benchmarks and layout checks: more sublevels until the level holds
// about `persons` persons (within a tenth); a size beyond the tuning's reach gives the largest level found.
// Changes the generator's tuning; draws from the generator's randomness.
LevelData GenerateLevelOfAbout(DynamicLevelGenerator& generator, int persons);
// A level at the largest tuning the generator accepts.
LevelData GenerateLargestLevel(DynamicLevelGenerator& generator);

}  // namespace kinloom
