#pragma once
#include "app/SceneLoader.h"

namespace engine {
class Registry;
class Scene;
}  // namespace engine

namespace kinloom {

// The newer generation's gameplay scene, laid out for the 720x1280 reference: the level camera with its panner,
// the level holder with the tray arranger and the drag input, the in-level header, the regular and couple views,
// the window parent of the scene's window registry, and the gameplay scope. Its four result windows are
// registered with it.
class GameplaySceneNew {
public:
    // The name the boot scene's gameSceneReference holds.
    static constexpr const char* kSceneName = SceneLoader::kGameScene;

    static void Register(engine::Registry& registry);
    static void Build(engine::Scene& scene);
};

}  // namespace kinloom
