#pragma once
#include "gameplay/modes/BaseCoupleRecipe.h"

namespace kinloom {

// Couples whose first person has a given occupation; once used, that occupation is gone from the level.
class OccCoupleRecipe : public BaseCoupleRecipe {
public:
    class Data : public CoupleRecipeEntry {
    public:
        kinloom::Occupation Occupation() const { return _occupation; }
        bool Matches(const TaggedPortrait& portrait) const override { return portrait.Occupation() == _occupation; }

        kinloom::Occupation _occupation = kinloom::Occupation::None;
    };

    std::vector<CoupleData> Generate(engine::Random& random, int count, PortraitList& portraits, Names& maleNames,
                                     Names& femaleNames) override;

    std::vector<Data> _dataList;
};

}  // namespace kinloom
