#pragma once
#include <map>
#include <optional>
#include <string>

#include "game/GameplayMode.h"

namespace kinloom {

// Run data of the home popup chains: what the player just came back from, and how often each popup placement
// was tried in this run.
class HomePopupData {
public:
    // Adds 1 to the placement's count (a new entry starts at 1).
    void CountPlacement(const std::string& placement);
    // 0 for a placement never counted; asking adds no entry.
    int GetPlacementCount(const std::string& placement) const;
    // The offer placement of a return from a level of `mode`: "ReturnHome", "ReturnStory", "ReturnDaily", else "".
    static std::string GetFromGamePlayPlacement(GameplayMode mode);

    std::optional<GameplayMode> ComingFromLevelType;
    std::map<std::string, int> TimesPlacementTried;
};

}  // namespace kinloom
