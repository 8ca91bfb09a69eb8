#pragma once
#include "foundation/util/RandomRangeInt.h"
#include "level/model/Level.h"

namespace kinloom {

// A daily-challenge level: it starts with a few cards of the first stage already on their slots.
class DailyChallengeLevel : public Level {
public:
    // How many cards start on slots.
    RandomRangeInt _slottedPersonRange{1, 3, 1};

    void Initialize(BaseLevelArranger& arranger) override;
};

}  // namespace kinloom
