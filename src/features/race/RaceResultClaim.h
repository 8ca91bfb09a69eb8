#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "features/stories_skins_shop/SimpleGameItem.h"
#include "game/GameItem.h"

namespace kinloom {

class BaseAnalyticClient;
class RaceRecordKeeper;

// What the player got from a finished race, taken once: the rank, its reward (an empty item when the rank has
// none) and what the race report needs.
struct RaceResultClaim {
    int playerRank = 0;
    bool hasReward = false;
    GameItem reward;
    std::vector<SimpleGameItem> items;
    int joinCount = 0;
    bool finishCompleted = false;
    int secondsElapsed = 0;
    int levelsDone = 0;

    // A finished race that has not ended yet, in one step before any window opens: the reward granted through
    // `grant` (which saves it), the race ended and saved. None for any other race, so a second caller gets
    // nothing while the first one's window is still on its way.
    static std::optional<RaceResultClaim> Take(RaceRecordKeeper& keeper, const std::function<void(const GameItem&)>& grant);
    // FinishRace when the player reached the finish level, else RaceExpired.
    void Report(BaseAnalyticClient& client) const;
};

}  // namespace kinloom
