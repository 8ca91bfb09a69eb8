/*
 * Keeps one level current and replaces it when another is created. CreateLevel copies the asset
 * unless a record is set, in which case CreateOverideLevel takes over; setting an asset clears the
 * record and so switches back. When no level can be had, CurrentLevel stays null and LevelCreated
 * is not raised.
 */
#include "level/manager/LevelManager.h"

#include <tuple>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "level/build/LevelBuilder.h"
#include "level/model/BaseLevel.h"
#include "level/model/Level.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "LevelManager";
}

void LevelManager::SetCurrentLevelAsset(engine::Prefab asset) {
    _currentLevelAsset = std::move(asset);
    _builtLevel.Reset();
    _record.reset();
}

void LevelManager::SetCurrentBuiltLevel(engine::Ref<BaseLevel> level, LevelData record, bool fromText) {
    _builtLevel = std::move(level);
    _record = std::move(record);
    _recordIsText = fromText;
    _builtLevelHandedOut = false;
    // A retry is built under the same name, so its clues keep their translation ids.
    if (LevelBuilder* builder = LevelBuilder::Instance()) _builtName = {builder->_levelDificulty, builder->_levelIndex};
}

void LevelManager::DestroyCurrentLevel() {
    if (BaseLevel* level = CurrentLevel.Get()) {
        if (auto* l = dynamic_cast<Level*>(level))
            l->DestroyLevel();
        else
            engine::Destroy(level->GetSceneObject());
    }
    CurrentLevel.Reset();
}

void LevelManager::SetCurrent(engine::Ref<BaseLevel> level) {
    CurrentLevel = std::move(level);
    // Raised after CurrentLevel is set, so listeners can already read the new level from it.
    if (CurrentLevel) LevelCreated.Invoke();
}

engine::Ref<BaseLevel> LevelManager::CreateLevel() {
    if (_record) return CreateOverideLevel();
    // The old level goes first, so a failed copy leaves no current level rather than the previous
    // one.
    DestroyCurrentLevel();
    engine::SceneObject* copy = engine::Instantiate(_currentLevelAsset, static_cast<engine::SceneObject*>(nullptr));
    // A level asset may build its level under the copy's root (the shipped level records do).
    BaseLevel* level = copy ? copy->GetComponentInChildren<BaseLevel>(true) : nullptr;
    if (!level) {
        engine::Log::Error(kTag, "No level to play: the level asset is missing or has no level");
        if (copy) engine::DestroyImmediate(*copy);
        return nullptr;
    }
    copy->SetActive(true);
    SetCurrent(level);
    return CurrentLevel;
}

engine::Ref<BaseLevel> LevelManager::CreateOverideLevel() {
    // Only the first create after SetCurrentBuiltLevel can use the level as it stands, and only if
    // it is not being destroyed by then.
    const bool fresh = _builtLevel && !_builtLevelHandedOut && !_builtLevel.IsDestroying();
    // A fresh level that is already current must survive, since it is about to be handed out. In
    // every other case the current level is destroyed before a rebuild starts.
    if (!fresh || CurrentLevel != _builtLevel) DestroyCurrentLevel();
    CurrentLevel.Reset();
    engine::Ref<BaseLevel> level = fresh ? _builtLevel : Rebuild();
    if (!level) {
        engine::Log::Error(kTag, "No level to play: the built level is gone and cannot be built again");
        return nullptr;
    }
    _builtLevel = level;
    _builtLevelHandedOut = true;
    SetCurrent(level);
    return CurrentLevel;
}

engine::Ref<BaseLevel> LevelManager::Rebuild() {
    LevelBuilder* builder = LevelBuilder::Instance();
    if (!_record || !builder) return nullptr;
    // The name parts go back into the builder before BuildLevel, because they may have changed
    // there since the level was handed over.
    if (_builtName) std::tie(builder->_levelDificulty, builder->_levelIndex) = *_builtName;
    // A record that came from text is turned back into JSON, so that the rebuild goes through the
    // builder's text overload again.
    LevelBuildResult result = _recordIsText ? builder->BuildLevel(std::string_view{_record->ToJson()}) : builder->BuildLevel(*_record);
    return result ? engine::Ref<BaseLevel>(result.level.Get()) : nullptr;
}

ProgressionMode LevelManager::GetPlayProgressionMode() const {
    return progressionModeSource ? progressionModeSource() : ProgressionMode::Normal;
}

}  // namespace kinloom
