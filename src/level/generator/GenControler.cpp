/*
 * Passes a debug request on to the level generator, with the engine's shared random generator and
 * a builder: the one set on the component, or else the scene's instance.
 */
#include "level/generator/GenControler.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "level/build/LevelBuilder.h"

namespace kinloom {

LevelBuildResult GenControler::GenerateDynamicLevelButton() {
    LevelBuilder* builder = mainLevelGenerator ? mainLevelGenerator.Get() : LevelBuilder::Instance();
    if (!builder) {
        engine::Log::Error("Generator", "No level builder to build the generated level");
        LevelBuildResult none;
        none.error = "no level builder";
        return none;
    }
    return dynamicLevelGenerator.GenerateDynamicLevel(*builder, GetEngine().GetRandom());
}

}  // namespace kinloom
