#pragma once
#include <memory>
#include <string>
#include <vector>

#include "level/build/LevelData.h"
#include "level/cluelib/ClueManager.h"
#include "level/generator/DynamicLevelTuner.h"

namespace engine {
class Random;
}

namespace kinloom {
namespace config {
struct DynamicLevel;
}
class LevelBuilder;
class LevelPrototype;
struct LevelBuildResult;

// Inspection records of the last generation.
struct DubugPerson {
    std::string id;
    std::vector<std::string> connections;  // the person's relations in its sublevel, as "{A} is {B} Kind"
    std::string mySublevel;
};
struct DebugSublevel {
    std::string id;
    std::vector<std::string> persons;  // in visiting order
};

// The front of the level generator: tuning values, the clue selection, and a generation run.
class DynamicLevelGenerator {
public:
    // With the shipped clue library.
    DynamicLevelGenerator();
    explicit DynamicLevelGenerator(ClueManager clueManager);

    DynamicLevelTuner tuner;
    // Filled by each generation; cleared before each, so they never outgrow one level.
    std::vector<DubugPerson> GeneratedPersons;
    std::vector<DebugSublevel> GeneratedSublevels;

    const ClueManager& GetClueManager() const { return clueManager; }
    ClueManager& GetClueManager() { return clueManager; }

    // Copies the record's values into the tuner, then generates.
    // Every generation draws from the `random` it is given (one seed gives one level).
    LevelData GenerateDynamicLevelData(const config::DynamicLevel& dynamicLevelTunerData, engine::Random& random);
    void SetTunerData(const config::DynamicLevel& dynamicLevelTunerData) { tuner.SetTunerData(dynamicLevelTunerData); }
    // Generates with the current tuning values, brought into their sense first (logged when they were not).
    LevelData GenerateLevelData(engine::Random& random);
    // The debug road: generates with the current tuning values and builds the result at once.
    LevelBuildResult BuildLevel(LevelBuilder& mainLevelGenerator, engine::Random& random);
    // The debug road with the current tuning values, or with a record's copied in first.
    LevelBuildResult GenerateDynamicLevel(LevelBuilder& mainLevelGenerator, engine::Random& random);
    LevelBuildResult GenerateDynamicLevel(const config::DynamicLevel& dynamicLevelTunerData,
                                          LevelBuilder& mainLevelGenerator, engine::Random& random);
    // A diagnostic listing of the configuration's override levels: number, type, tuning values, level text.
    static void LogGenerativeLevels();

private:
    LevelData Generate(LevelPrototype& level, engine::Random& random);

    ClueManager clueManager;
};

}  // namespace kinloom
