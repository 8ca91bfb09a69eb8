/*
 * Produces levels of a wanted size by setting the generator's tuning and counting the persons in
 * what comes out. The size can't be set directly, so GenerateLevelOfAbout searches by repeated
 * generation, while GenerateLargestLevel generates once at the upper bounds.
 */
#include "level/generator/LevelOfSize.h"

#include <cstdlib>

#include "level/generator/DynamicLevelGenerator.h"
#include "level/generator/GeneratedLevelCheck.h"

namespace kinloom {

DynamicLevelTuner TuningOf(int sublevels, int maxFamilies, int maxChildren) {
    DynamicLevelTuner t;
    t.sublevelCount = sublevels;
    t.minFamilyCountPersSublevel = 1;
    t.maxFamilyCountPersSublevel = maxFamilies;
    t.minChildrenCountInFamily = 1;
    t.maxChildrenCountInFamily = maxChildren;
    t.chanceOfProfession = 0.5f;
    return t;
}

LevelData GenerateLevelOfAbout(DynamicLevelGenerator& generator, int persons, engine::Random& random) {
    // Small trees from the main road's family sizes, large ones from the largest.
    const bool large = persons > 60;
    LevelData biggest;
    size_t biggestCount = 0;
    // Eight attempts per sublevel count, as the draws vary; with 12 sublevel counts at most 96
    // levels are generated.
    for (int sublevels = 1; sublevels <= DynamicLevelTuner::kMaxSublevels; ++sublevels)
        for (int attempt = 0; attempt < 8; ++attempt) {
            generator.tuner = large ? TuningOf(sublevels, DynamicLevelTuner::kMaxFamiliesPerSublevel, DynamicLevelTuner::kMaxChildren)
                                    : TuningOf(sublevels, 3, 4);
            LevelData level = generator.GenerateLevelData(random);
            const size_t count = PersonCount(level);
            // The cast comes first because an unsigned difference would wrap. Integer division
            // sets the tolerance: 45 persons accept 41 to 49, and fewer than 10 must be met
            // exactly.
            if (std::abs(static_cast<int>(count) - persons) <= persons / 10) return level;
            // Strictly greater, so the first of equally large levels is kept.
            if (count > biggestCount) {
                biggestCount = count;
                biggest = std::move(level);
            }
        }
    return biggest;
}

LevelData GenerateLargestLevel(DynamicLevelGenerator& generator, engine::Random& random) {
    generator.tuner = TuningOf(DynamicLevelTuner::kMaxSublevels, DynamicLevelTuner::kMaxFamiliesPerSublevel,
                             DynamicLevelTuner::kMaxChildren);
    return generator.GenerateLevelData(random);
}

}  // namespace kinloom
