#pragma once
#include "engine/Ref.h"
#include "engine/di/LifetimeScope.h"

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
    };

    MainLifetimeScope(Fields fields, engine::di::LifetimeScope* parent);

private:
    void Configure();

    Fields fields_;
};

}  // namespace kinloom
