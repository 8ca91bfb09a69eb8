#pragma once
#include <string>

#include "level/model/Level.h"

namespace kinloom {

// The level of one challenge: a timed level whose stars come from the seconds used.
class ChallengeLevel : public Level {
public:
    std::string _internalChallengeId;
    // Most seconds used that still earn three, two stars; the one-star bound is the time limit.
    int _star3MaxDuration = 60;
    int _star2MaxDuration = 90;
    int _star1MaxDuration = 120;

    int TotalDuration() const { return _star1MaxDuration; }
    // 3 up to the three-star bound, 2 up to the two-star bound, 1 below the time limit (strictly), else 0.
    int GetStarCount(int duration) const;
    // The coins of the first coin reward shared by stars: c / 3 per star, all of c for three; 0 for any other count.
    int GetStarHardCurrencyReward(int starCount) const;
};

}  // namespace kinloom
