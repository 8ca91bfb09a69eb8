#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/di/LifetimeScope.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace kinloom {

class UIRoot;
class WorldToViewportTransformer;

// The lobby scene's scope, a child of the global one: built each time the lobby loads, torn down when it unloads,
// so nothing it registers carries state from one visit to the next.
class MainLifetimeScope : public engine::di::LifetimeScope {
public:
    // Settings of the lobby scene: the components the scope registers.
    struct Fields {
        engine::Ref<WorldToViewportTransformer> worldToViewporter;
        engine::Ref<UIRoot> uiRoot;
        // The scene's views that are injected after the rows (their handlers, services and the bus), before
        // their Awake.
        std::vector<engine::Ref<engine::SceneObject>> autoInject = {};
    };

    MainLifetimeScope(Fields fields, engine::di::LifetimeScope* parent);

    void OnBuilt(engine::Scene& scene) override;

private:
    void Configure();

    Fields fields_;
};

}  // namespace kinloom
