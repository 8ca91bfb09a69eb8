#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "level/generator/DynamicLevelGenerator.h"

namespace kinloom {

class LevelBuilder;

// The debug button's handler: generates a level with the current tuning values and builds it at once.
class GenControler : public engine::Component {
public:
    // The level build; null: the scene's builder.
    engine::Ref<LevelBuilder> mainLevelGenerator;
    DynamicLevelGenerator dynamicLevelGenerator;

    // Not ok (logged) when there is no level build to hand the level to.
    LevelBuildResult GenerateDynamicLevelButton();
};

}  // namespace kinloom
