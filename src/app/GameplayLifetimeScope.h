#pragma once
#include "engine/Ref.h"
#include "engine/di/LifetimeScope.h"

namespace kinloom {

class UIRoot;
class BottomLevelArranger;
class PersonDragger;
class WorldToViewportTransformer;
class LevelHolder;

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
    };

    GameplayLifetimeScope(Fields fields, engine::di::LifetimeScope* parent);

private:
    void Configure();

    Fields fields_;
};

}  // namespace kinloom
