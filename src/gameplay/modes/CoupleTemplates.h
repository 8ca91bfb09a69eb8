#pragma once
#include <string>

namespace engine {
class Assets;
class Registry;
class SceneObject;
}  // namespace engine

namespace kinloom {

struct CoupleLevelRecord;

// The couple mode's prefabs: a level per record of the shipped content, the generator with its three
// recipes, and the line.
class CoupleTemplates {
public:
    static constexpr const char* kCoupleLineKey = "CoupleLine";
    static constexpr const char* kCoupleGeneratorKey = "CoupleGenerator";
    static constexpr const char* kSceneName = "GameplayCoupleScene";

    static void BuildLevel(engine::SceneObject& root, const CoupleLevelRecord& record);
    static void BuildGenerator(engine::SceneObject& root);
    static void BuildLine(engine::SceneObject& root);

    // The line and generator prefabs, and one prefab per couple level key.
    static void Register(engine::Registry& registry);
    // A LevelAsset per couple level key (scene "GameplayCoupleScene"). A level the content check refuses
    // loads as nothing, with the reasons logged, so its entry reports a failed load.
    static void AddLevelAssets(engine::Assets& assets);
};

}  // namespace kinloom
