#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "gameplay/modes/BaseCoupleRecipe.h"

namespace engine {
class Random;
}

namespace kinloom {

class NameRepo;
class TaggedPortraitRepo;

// Draws the couples of a couple level from the portrait and name catalogues: trait couples first, then
// occupation couples, then plain ones up to the total, each given its missing partner.
class CoupleGenerator : public engine::Component {
public:
    // Exactly the total of the three counts when the catalogues and recipes hold enough (negative counts
    // count as 0). One seed gives the same couples.
    std::vector<CoupleData> Generate(engine::Random& random, int defCount, int occupationCount, int traitCount);
    // Gives a couple made from one person its partner: a portrait of the other sex without occupation and the
    // next name of that sex.
    static CoupleData& CompleteCoupleData(engine::Random& random, CoupleData& couple, PortraitList& portraits,
                                          BaseCoupleRecipe::Names& maleNames, BaseCoupleRecipe::Names& femaleNames);
    static PortraitPtr GetRandomNonOccupationPortrait(engine::Random& random, const PortraitList& portraits,
                                                      Gender gender) {
        return BaseCoupleRecipe::GetRandomNonOccupationPortrait(random, portraits, gender);
    }
    // The catalogue as a pool of shared records (the catalogue itself is kept).
    static PortraitList MakePool(const std::shared_ptr<const TaggedPortraitRepo>& repo);
    // Development aid: two couples of each kind, written to the log.
    void Test222Context(engine::Random& random);

    std::shared_ptr<const TaggedPortraitRepo> _taggedPortraitRepo;
    std::shared_ptr<const NameRepo> _maleNameRepo;
    std::shared_ptr<const NameRepo> _femaleNameRepo;
    engine::Ref<BaseCoupleRecipe> _defaultRecipe;
    engine::Ref<BaseCoupleRecipe> _occupationRecipe;
    engine::Ref<BaseCoupleRecipe> _traitRecipe;
};

}  // namespace kinloom
