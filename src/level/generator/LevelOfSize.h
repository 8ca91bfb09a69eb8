#pragma once
#include "engine/Random.h"
#include "level/build/LevelData.h"
#include "level/generator/DynamicLevelTuner.h"

namespace kinloom {

class DynamicLevelGenerator;

// Tuning from one to the given number of families per sublevel and children per family, a chance of an
// occupation of one in two, and the tuner's other defaults.
DynamicLevelTuner TuningOf(int sublevels, int maxFamilies, int maxChildren);

// Generated levels of a chosen size, for benchmarks and layout checks: more sublevels until the level holds
// about `persons` persons (within a tenth); a size beyond the tuning's reach gives the largest level found.
// Changes the generator's tuning; draws from `random`.
LevelData GenerateLevelOfAbout(DynamicLevelGenerator& generator, int persons, engine::Random& random);
// A level at the largest tuning the generator accepts.
LevelData GenerateLargestLevel(DynamicLevelGenerator& generator, engine::Random& random);

}  // namespace kinloom
