#pragma once
#include <string>
#include <vector>

#include "engine/Json.h"
#include "features/race/RaceData.h"
#include "game/GameItem.h"

namespace testsupport {

// A running race of five levels and an hour that started a minute before `now`: the player "p" at `player` in
// the join order of `ids`, with `levels` done half a minute in, and coin prizes for ranks 1 to 3.
inline kinloom::RaceData SampleRace(std::vector<std::string> ids, size_t player, int levels, int64_t now) {
    kinloom::RaceData race;
    race._isUnlocked = true;
    race._startLevelNumber = 12;
    race._raceLevelCount = 5;
    race._raceDuration = 3600;
    race._cooldownDuration = 600;
    race.SetStartEpoch(now - 60);
    race._playerId = "p";
    ids.insert(ids.begin() + static_cast<long>(player), "p");
    race.SetJoinOrderedIds(ids);
    race._playerLastCompleteLevel = race._startLevelNumber + levels - 1;
    race._playerLastCompleteEpoch = levels > 0 ? race._startEpoch + 30 : 0;
    for (int i = 0; i < 3; ++i) race._rewards.push_back(kinloom::GameItem(engine::Json{{"hard_currency", 100 - 30 * i}}));
    return race;
}

}  // namespace testsupport
