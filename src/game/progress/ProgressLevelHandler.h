#pragma once
#include <vector>

#include "engine/Json.h"
#include "game/progress/ProgressLevelData.h"

namespace kinloom {

// One progression table: the first-time levels played once in order, the cycling levels played round and round
// after them, and the schedules of challenge unlocks, story offers and exclusive-skin offers.
class ProgressLevelHandler {
public:
    std::vector<ProgressLevelData> _ftueLevelsData;
    std::vector<ProgressLevelData> _levelsData;
    int _challengeStartLevelNumber = 7;
    int _challengeRepeatLevelInterval = 5;
    int _storyStartLevelNumber = 10;
    int _storyRepeatLevelInterval = 5;
    int _skinStartLevelNumber = 15;
    int _skinRepeatLevelInterval = 15;

    // Past the first-time levels without cycling levels, the last first-time level repeats; an empty table
    // gives nothing (logged).
    ProgressLevelData* GetProgressLevelData(int levelNumber);
    int GetUnlockedChallengeCount(int levelNumber) const;
    int GetChallengeUnlockLevelNumber(int challengeLevelNumber) const;
    bool IsOfferChallengeLevel(int levelNumber) const;
    bool IsOfferStoryLevel(int levelNumber) const;
    bool IsOfferExclusiveSkin(int levelNumber) const;

    // {"ftue": [entry], "levels": [entry], "challengeStart", "challengeInterval", "storyStart", "storyInterval",
    //  "skinStart", "skinInterval"}; absent schedule values keep their defaults.
    static ProgressLevelHandler FromJson(const engine::Json& j);
};

}  // namespace kinloom
