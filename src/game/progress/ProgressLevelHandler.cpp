/*
 * Maps a main-level number to the entry it plays and answers the schedule questions of one table.
 * The lookup takes first-time levels by position and then goes round the cycling levels by
 * remainder. The schedule methods only pass this table's start and interval pairs to
 * ProgressRules, which holds the arithmetic, and FromJson fills the fields both rely on.
 */
#include "game/progress/ProgressLevelHandler.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Format.h"
#include "engine/Log.h"
#include "game/progress/ProgressRules.h"

namespace kinloom {

// The pointer leads into the table's own vectors, so it holds only until they change or the table
// goes.
ProgressLevelData* ProgressLevelHandler::GetProgressLevelData(int levelNumber) {
    int f = static_cast<int>(_ftueLevelsData.size()), c = static_cast<int>(_levelsData.size());
    if (levelNumber <= f && levelNumber >= 1) return &_ftueLevelsData[levelNumber - 1];
    if (levelNumber < 1 && f > 0) return &_ftueLevelsData.front();
    if (c == 1) return &_levelsData.front();
    if (c > 1) {
        // With 3 first-time and 4 cycling levels, level 4 gives index 0, level 7 gives 3 and level
        // 8 gives 4 % 4 = 0 again. The max matters when there are no first-time levels: level 0
        // would otherwise give index -1.
        int index = (std::max(levelNumber - f - 1, 0)) % c;
        return &_levelsData[index];
    }
    if (f > 0) return &_ftueLevelsData.back();
    engine::Log::Error(engine::Format("[Progress] No progression entry for level {0}: the table is empty", levelNumber));
    return nullptr;
}

int ProgressLevelHandler::GetUnlockedChallengeCount(int n) const {
    return ProgressRules::UnlockedCount(n, _challengeStartLevelNumber, _challengeRepeatLevelInterval);
}

int ProgressLevelHandler::GetChallengeUnlockLevelNumber(int k) const {
    return ProgressRules::UnlockLevelNumber(k, _challengeStartLevelNumber, _challengeRepeatLevelInterval);
}

bool ProgressLevelHandler::IsOfferChallengeLevel(int n) const {
    return ProgressRules::IsOnSchedule(n, _challengeStartLevelNumber, _challengeRepeatLevelInterval);
}
bool ProgressLevelHandler::IsOfferStoryLevel(int n) const {
    return ProgressRules::IsOnSchedule(n, _storyStartLevelNumber, _storyRepeatLevelInterval);
}
bool ProgressLevelHandler::IsOfferExclusiveSkin(int n) const {
    return ProgressRules::IsOnSchedule(n, _skinStartLevelNumber, _skinRepeatLevelInterval);
}

ProgressLevelHandler ProgressLevelHandler::FromJson(const engine::Json& j) {
    ProgressLevelHandler table;
    for (const auto& e : engine::json::GetArray(j, "ftue")) table._ftueLevelsData.push_back(ProgressLevelData::FromJson(e));
    for (const auto& e : engine::json::GetArray(j, "levels")) table._levelsData.push_back(ProgressLevelData::FromJson(e));
    // Each field's current value is passed as its own fallback, so the defaults are written only
    // in the class.
    table._challengeStartLevelNumber = engine::json::GetInt(j, "challengeStart", table._challengeStartLevelNumber);
    table._challengeRepeatLevelInterval = engine::json::GetInt(j, "challengeInterval", table._challengeRepeatLevelInterval);
    table._storyStartLevelNumber = engine::json::GetInt(j, "storyStart", table._storyStartLevelNumber);
    table._storyRepeatLevelInterval = engine::json::GetInt(j, "storyInterval", table._storyRepeatLevelInterval);
    table._skinStartLevelNumber = engine::json::GetInt(j, "skinStart", table._skinStartLevelNumber);
    table._skinRepeatLevelInterval = engine::json::GetInt(j, "skinInterval", table._skinRepeatLevelInterval);
    return table;
}

}  // namespace kinloom
