#pragma once
#include <string>

#include "game/GameplayMode.h"

namespace kinloom {

class GameplayModeExtension {
public:
    // "main", "challenge", "story", "story_graph", "daily_challenge"; "none" for any other value.
    static std::string GetAnalyticName(GameplayMode mode);
    static bool IsStoryGameplay(GameplayMode mode);
};

}  // namespace kinloom
