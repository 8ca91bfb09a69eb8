#pragma once
#include "foundation/util/RandomRangeInt.h"
#include "level/model/Level.h"

namespace kinloom {

// A daily-challenge level: it starts with a few cards of the first stage already on their slots.
class DailyChallengeLevel : public Level {
public:
    // The level's own number, which the reports and the power-up bar carry.
    int _dailyChallengeNumber = 0;
    // How many cards start on slots.
    RandomRangeInt _slottedPersonRange{1, 3, 1};

    int DailyChallengeNumber() const { return _dailyChallengeNumber; }
    // A count drawn from the range is placed on the first stage's slots, then the level initialises.
    void Initialize(BaseLevelArranger& arranger) override;
};

}  // namespace kinloom
