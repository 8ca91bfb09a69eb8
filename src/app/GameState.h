#pragma once
#include <optional>
#include <string>

#include "app/SimpleProgressLevelData.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "features/stories_skins_shop/StoryLevel.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "game/GameplayMode.h"
#include "scene_gameplay/GameplayState.h"
#include "scene_gameplay/LifeHolder.h"
#include "scene_gameplay/TimeHolder.h"

namespace kinloom {

class BaseLevel;
class CoupleLevel;
class Level;

// The request of one level, built by the launcher and kept in GameDataHolder until the gameplay scene returns
// to the lobby or relaunches: its mode, its record, its lives and timer, and the story or daily-challenge data
// that go with it. The gameplay scene puts the created level into it and moves LevelState on.
class GameState {
public:
    GameplayState LevelState = GameplayState::None;
    GameplayMode Mode = GameplayMode::Default;
    // The main level's progression record (main levels only).
    SimpleProgressLevelData LevelData;
    // None when the level has no lives.
    std::optional<LifeHolder> Lifes;
    // None when the level has no timer.
    std::optional<TimeHolder> Timer;
    // The level object the gameplay scene created.
    engine::Ref<BaseLevel> CurrentBaseLevel;
    // The run-time statistics' attempt counter at launch.
    int AttemptCount = 0;
    // The story's template (stories only).
    std::optional<kinloom::StoryLevel> StoryLevel;
    // The daily challenge's level asset key (daily challenge only).
    std::string LevelPrefabRef;
    // The date whose daily challenge is played (daily challenge only).
    std::optional<engine::DateTime> DailyChallengeDate;
    // The story's saved entry as it was at launch (stories only).
    std::optional<kinloom::StoryData> StoryData;

    // The created level as a Level (story, daily-challenge and challenge levels are), or none. A cached one that
    // was destroyed is derived again.
    kinloom::Level* CurrentLevel();
    kinloom::CoupleLevel* CoupleLevel();

private:
    engine::Ref<kinloom::Level> currentLevel;
    engine::Ref<kinloom::CoupleLevel> currentCoupleLevel;
};

}  // namespace kinloom
