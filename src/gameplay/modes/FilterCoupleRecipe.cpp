/*
 * Supplies the trait test for couples picked by appearance or occupation; the generating itself is
 * left to GenerateFromEntries, which is given the configured entries.
 */
#include "gameplay/modes/FilterCoupleRecipe.h"

namespace kinloom {

// A filter that is off is passed over, so an entry with none on matches any portrait. With
// _filterBeard on and _hasBeard false, bearded portraits are refused.
bool FilterCoupleRecipe::Data::Matches(const TaggedPortrait& p) const {
    if (_filterSkin && p.SkinColor() != _skinColor) return false;
    if (_filterHair && p.HairColor() != _hairColor) return false;
    if (_filterBeard && p.HasBeard() != _hasBeard) return false;
    if (_filterMustache && p.HasMustache() != _hasMustache) return false;
    if (_filterGlasses && p.IsWearGlasses() != _isWearGlasses) return false;
    if (_filterOccupation && p.Occupation() != _occupation) return false;
    return true;
}

std::vector<CoupleData> FilterCoupleRecipe::Generate(engine::Random& random, int count, PortraitList& portraits,
                                                     Names& maleNames, Names& femaleNames) {
    return GenerateFromEntries(random, count, EntriesOf(_dataList), portraits, maleNames, femaleNames);
}

}  // namespace kinloom
