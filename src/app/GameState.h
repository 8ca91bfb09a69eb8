#pragma once
#include "app/SimpleProgressLevelData.h"
#include "game/GameplayMode.h"
#include "scene_gameplay/GameplayState.h"

namespace kinloom {

// The request of one level, built by the launcher and kept in GameDataHolder until the gameplay scene returns
// to the lobby or relaunches.
class GameState {
public:
    GameplayState LevelState = GameplayState::None;
    GameplayMode Mode = GameplayMode::Default;
    // The main level's progression record (main levels only).
    SimpleProgressLevelData LevelData;
    int AttemptCount = 0;
};

}  // namespace kinloom
