/*
 * Registers a loader for each level key and turns that key's configuration record into a level
 * asset when the loader runs. Registering reads no record: Load resolves it, and the prefab's
 * build function handles the level text later still, once it is given a scene root. A key without
 * a record therefore ends as a failed load, while empty or unusable level text is logged only when
 * the prefab is built.
 */
#include "game/progress/LevelAssets.h"

#include <memory>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "foundation/config/EconomySchema.h"
#include "foundation/config/ModelReference.h"
#include "game/progress/LevelAsset.h"
#include "level/build/LevelBuilder.h"
#include "level/model/Level.h"

namespace kinloom {

namespace {

std::shared_ptr<LevelAsset> Load(const std::string& key) {
    auto record = config::Resolve<config::Levels>(key);
    if (!record) {
        engine::Log::Error("LevelAsset", key + " has no level record");
        return nullptr;
    }
    auto asset = std::make_shared<LevelAsset>();
    asset->levelDuration = record->LevelDuration;
    asset->prefab.key = key;
    // The function keeps its own copies of key, text and duration, because it runs after Load has
    // returned and its record is gone.
    asset->prefab.build = [key, text = record->JsonData, duration = record->LevelDuration](engine::SceneObject& root) {
        if (text.empty()) {
            engine::Log::Error("LevelAsset", key + " has no level text");
            return;
        }
        LevelBuilder* builder = LevelBuilder::Instance();
        if (!builder) builder = &root.AddComponent<LevelBuilder>();
        LevelBuildResult result = builder->BuildLevel(std::string_view{text});
        if (!result) {
            engine::Log::Error("LevelAsset", key + " could not be built: " + result.error);
            return;
        }
        if (Level* level = result.level.Get()) {
            // The level text holds no time limit; the record's is the one a hard node's timer counts down.
            level->SetLevelDuration(duration);
            level->GetSceneObject().GetTransform().SetParent(&root.GetTransform(), false);
        }
    };
    return asset;
}

}  // namespace

bool LevelAssets::IsLevelKey(const std::string& key) {
    constexpr std::string_view prefix = "level_";
    // The size test turns away the bare prefix, so "level_" fails, "level_12" passes and
    // "level_1a" fails at its last character.
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = prefix.size(); i < key.size(); ++i)
        if (key[i] < '0' || key[i] > '9') return false;
    return true;
}

void LevelAssets::Register(const std::vector<std::string>& levelKeys) {
    auto& assets = engine::Assets::Current();
    for (const auto& key : levelKeys)
        if (IsLevelKey(key) && !assets.Contains(key)) assets.Add<LevelAsset>(key, [key] { return Load(key); });
}

}  // namespace kinloom
