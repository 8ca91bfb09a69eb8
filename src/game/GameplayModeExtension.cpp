/*
 * Maps a gameplay mode to the name analytics uses and tells the story modes from the rest, by
 * value alone and with no state.
 */
#include "game/GameplayModeExtension.h"

#include "game/GameConstants.h"

namespace kinloom {

std::string GameplayModeExtension::GetAnalyticName(GameplayMode mode) {
    switch (mode) {
        case GameplayMode::Default: return std::string(GameConstants::LevelTypeMain);
        case GameplayMode::Challenge: return std::string(GameConstants::LevelTypeChallenge);
        case GameplayMode::StoryClassic: return std::string(GameConstants::LevelTypeStory);
        case GameplayMode::StoryGraph: return std::string(GameConstants::LevelTypeStoryGraph);
        case GameplayMode::DailyChallenge: return std::string(GameConstants::LevelTypeDailyChallenge);
    }
    // Reached when a number cast to the enum matches no case: 35 ends here, while 34 gives the
    // story graph name.
    return "none";
}

bool GameplayModeExtension::IsStoryGameplay(GameplayMode mode) {
    return mode == GameplayMode::StoryClassic || mode == GameplayMode::StoryGraph;
}

}  // namespace kinloom
