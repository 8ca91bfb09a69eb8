#pragma once
#include "gameplay/modes/BaseCoupleRecipe.h"

namespace kinloom {

// Plain couples: a man and a woman without occupations and one of the plain clue templates.
class DefCoupleRecipe : public BaseCoupleRecipe {
public:
    std::vector<CoupleData> Generate(engine::Random& random, int count, PortraitList& portraits, Names& maleNames,
                                     Names& femaleNames) override;

    std::vector<L10NData> _hintL10Ns;
};

}  // namespace kinloom
