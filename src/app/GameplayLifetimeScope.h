#pragma once
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/di/LifetimeScope.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace kinloom {

class UIRoot;
class BottomLevelArranger;
class PersonDragger;
class WorldToViewportTransformer;
class LevelHolder;
class CameraXYPanner;
class LevelBackground;
class CoupleGenerator;
class CoupleArranger;
class CoupleConnector;
class CoupleLine;

// The gameplay scene's scope, a child of the global one: built each time the gameplay scene loads (a retry
// reloads it, so every level starts with a new scope), torn down when it unloads.
class GameplayLifetimeScope : public engine::di::LifetimeScope {
public:
    // Settings of the gameplay scene: the components the scope registers.
    struct Fields {
        engine::Ref<BottomLevelArranger> levelArranger;
        engine::Ref<PersonDragger> personDragger;
        engine::Ref<WorldToViewportTransformer> worldToViewTransformer;
        engine::Ref<UIRoot> uiRoot;
        engine::Ref<LevelHolder> levelHolder;
        engine::Ref<CameraXYPanner> cameraXYPanner = {};
        engine::Ref<LevelBackground> levelBackground = {};
        engine::Ref<CoupleGenerator> coupleGenerator = {};
        engine::Ref<CoupleArranger> coupleArranger = {};
        engine::Ref<CoupleConnector> coupleConnector = {};
        engine::Ref<CoupleLine> coupleLine = {};
        // The couple loop's name box and line colours of this scene (hooked, and not hooked); unset: the loop's.
        std::optional<engine::Color> coupleCompleteColor = {};
        std::optional<engine::Color> coupleInCompleteColor = {};
        // The scene's views that are injected after the rows, before their Awake.
        std::vector<engine::Ref<engine::SceneObject>> autoInject = {};
    };

    GameplayLifetimeScope(Fields fields, engine::di::LifetimeScope* parent);

    void OnBuilt(engine::Scene& scene) override;

private:
    void Configure();

    Fields fields_;
};

}  // namespace kinloom
