#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "game/ProgressionMode.h"
#include "level/build/LevelData.h"

namespace kinloom {

class BaseLevel;

// Turns the level to play into the current level: a copy of a level asset, or a level built in the scene
// from a record. A level built from a record is handed out as it stands the first time; every later create
// (a retry) builds it again from the record, so play always starts from the tree as first built.
class LevelManager : public engine::Component {
public:
    // Asks a debug level entry to load; device builds have none.
    void Initialize() {}
    void SetCurrentLevelAsset(engine::Prefab asset);
    // A level the builder made, with the record it came from (a text's record applies its metadata again).
    void SetCurrentBuiltLevel(engine::Ref<BaseLevel> level, LevelData record, bool fromText);
    const engine::Prefab& GetLevelAsset() const { return _currentLevelAsset; }

    // A fresh copy of the asset, active; for a built level the same as CreateOverideLevel. Null (logged)
    // when there is nothing to play.
    engine::Ref<BaseLevel> CreateLevel();
    // The built level itself the first time, a rebuild from its record after that.
    engine::Ref<BaseLevel> CreateOverideLevel();
    void DestroyCurrentLevel();
    // The progress manager's mode; debug overrides are for the editor only and never read here.
    ProgressionMode GetPlayProgressionMode() const;

    engine::Ref<BaseLevel> CurrentLevel;
    engine::Callback<> LevelCreated;
    // Set by the main play loop for levels built from a record; not read here.
    bool overideLevel = false;
    ProgressionMode _debugProgressionMode = ProgressionMode::Unknown;
    // The game core's progress manager answers; Normal until it is wired.
    std::function<ProgressionMode()> progressionModeSource;

private:
    void SetCurrent(engine::Ref<BaseLevel> level);
    engine::Ref<BaseLevel> Rebuild();

    engine::Prefab _currentLevelAsset;
    engine::Ref<BaseLevel> _builtLevel;
    std::optional<LevelData> _record;
    bool _recordIsText = false;
    bool _builtLevelHandedOut = false;
    // The builder's level name parts when the built level was handed over.
    std::optional<std::pair<std::string, std::string>> _builtName;
};

}  // namespace kinloom
