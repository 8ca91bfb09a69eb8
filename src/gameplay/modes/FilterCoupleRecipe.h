#pragma once
#include "gameplay/modes/BaseCoupleRecipe.h"

namespace kinloom {

// Couples whose first person has given traits (skin, hair, beard, moustache, glasses, occupation); once
// used, no other person of the level has those traits.
class FilterCoupleRecipe : public BaseCoupleRecipe {
public:
    class Data : public CoupleRecipeEntry {
    public:
        // Every enabled filter agrees.
        bool Matches(const TaggedPortrait& portrait) const override;

        bool _filterSkin = false;
        SkinColor _skinColor = SkinColor::None;
        bool _filterHair = false;
        HairColor _hairColor = HairColor::None;
        bool _filterBeard = false;
        bool _hasBeard = false;
        bool _filterMustache = false;
        bool _hasMustache = false;
        bool _filterGlasses = false;
        bool _isWearGlasses = false;
        bool _filterOccupation = false;
        Occupation _occupation = Occupation::None;
    };

    std::vector<CoupleData> Generate(engine::Random& random, int count, PortraitList& portraits, Names& maleNames,
                                     Names& femaleNames) override;

    std::vector<Data> _dataList;
};

}  // namespace kinloom
