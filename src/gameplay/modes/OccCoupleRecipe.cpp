/*
 * Generates couples by passing this recipe's own entry list, with the caller's portraits and name
 * pools, to the shared entry-driven generator.
 */
#include "gameplay/modes/OccCoupleRecipe.h"

namespace kinloom {

std::vector<CoupleData> OccCoupleRecipe::Generate(engine::Random& random, int count, PortraitList& portraits,
                                                  Names& maleNames, Names& femaleNames) {
    return GenerateFromEntries(random, count, EntriesOf(_dataList), portraits, maleNames, femaleNames);
}

}  // namespace kinloom
