// A level text, as the configuration and the generator hand it over: reading never throws and refuses
// with a reason; what was read writes and reads back the same; the validator never throws; and a record it
// passes builds into a level, while a record it refuses builds nothing.
#include <string>

#include "FuzzSupport.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "level/build/LevelBuilder.h"
#include "level/build/LevelData.h"
#include "level/build/LevelValidator.h"

using kinloom::LevelData;

namespace {

void Build(const LevelData& level, bool valid) {
    fuzz::DataDir();
    engine::Engine engine{engine::Engine::Options{.seed = 5}};
    engine.RunInitializers();
    auto& builder = engine::SceneObject::Create("LevelBuilder").AddComponent<kinloom::LevelBuilder>();
    kinloom::LevelBuildResult result = builder.BuildLevel(level.ToJson());
    if (valid) fuzz::Check(result.ok, "a validated record did not build: " + result.error);
    else fuzz::Check(!result.ok && !result.error.empty(), "a refused record built, or failed without a reason");
    engine.GetApplication().Step(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    try {
        std::string error;
        auto level = LevelData::FromJson(fuzz::Text(data, size), &error);
        if (!level) {
            fuzz::Check(!error.empty(), "a level text was refused without a reason");
            return 0;
        }
        auto again = LevelData::FromJson(level->ToJson());
        fuzz::Check(again && *again == *level, "a level does not read back what it wrote");
        // Building is the slow part: only records of a size a level has.
        if (level->sublevels.size() > 8 || level->personData.size() > 64) return 0;
        Build(*level, kinloom::LevelValidator::Validate(*level).empty());
    } catch (const std::exception& e) {
        fuzz::Check(false, std::string("reading a level threw: ") + e.what());
    }
    return 0;
}
