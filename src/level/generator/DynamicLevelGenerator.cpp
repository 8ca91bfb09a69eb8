/*
 * Runs a level generation from the tuning values and returns the level data or passes it straight
 * to a LevelBuilder. The public entry points differ only in whether they first copy a record into
 * the tuner and whether they build; they all meet in Generate. The tuner and the inspection
 * records live in this object and carry over between calls, while the LevelPrototype lasts for one
 * run.
 */
#include "level/generator/DynamicLevelGenerator.h"

#include "engine/Log.h"
#include "foundation/config/DataEditor.h"
#include "level/build/LevelBuilder.h"
#include "level/generator/LevelPrototype.h"

namespace kinloom {

DynamicLevelGenerator::DynamicLevelGenerator() : clueManager(ClueDataSO::LoadShipped()) {}

DynamicLevelGenerator::DynamicLevelGenerator(ClueManager manager) : clueManager(std::move(manager)) {}

LevelData DynamicLevelGenerator::GenerateDynamicLevelData(const config::DynamicLevel& dynamicLevelTunerData,
                                                          engine::Random& random) {
    // The values stay in the tuner afterwards, so a later GenerateLevelData call uses them too
    // unless they are changed.
    SetTunerData(dynamicLevelTunerData);
    return GenerateLevelData(random);
}

LevelData DynamicLevelGenerator::GenerateLevelData(engine::Random& random) {
    LevelPrototype level;
    return Generate(level, random);
}

LevelData DynamicLevelGenerator::Generate(LevelPrototype& level, engine::Random& random) {
    // Clamping changes the tuner itself and must come before GenerateData, which receives this
    // generator and so reads its settings, clue manager and record lists through it.
    tuner.Clamp();
    GeneratedPersons.clear();
    GeneratedSublevels.clear();
    level.GenerateData(*this, random);
    return level.GetLevelData();
}

LevelBuildResult DynamicLevelGenerator::BuildLevel(LevelBuilder& mainLevelGenerator, engine::Random& random) {
    // Held here rather than inside Generate because the log line still needs its sublevel count
    // after the data is made.
    LevelPrototype level;
    const LevelData data = Generate(level, random);
    engine::Log::Info("Generator", "Building Dynamic level " + std::to_string(level.SublevelLinkers().size()));
    return mainLevelGenerator.BuildLevel(data);
}

LevelBuildResult DynamicLevelGenerator::GenerateDynamicLevel(LevelBuilder& mainLevelGenerator, engine::Random& random) {
    return BuildLevel(mainLevelGenerator, random);
}

LevelBuildResult DynamicLevelGenerator::GenerateDynamicLevel(const config::DynamicLevel& dynamicLevelTunerData,
                                                             LevelBuilder& mainLevelGenerator,
                                                             engine::Random& random) {
    SetTunerData(dynamicLevelTunerData);
    return BuildLevel(mainLevelGenerator, random);
}

void DynamicLevelGenerator::LogGenerativeLevels() {
    const auto& generative = DataEditor::Configs::GenerativeLevel;
    // Without a loaded configuration there is nothing to list, and null records in the list are
    // passed over.
    if (!generative) return;
    auto trueFalse = [](bool b) { return b ? "True" : "False"; };
    for (const auto& record : generative->LevelList.Get())
        if (record)
            engine::Log::Info("Generator", "LevelNumber: " + std::to_string(record->LevelNumber) +
                                               " LevelType: " + record->LevelType +
                                               " Dynamic: " + trueFalse(record->DynamicLevel.Get() != nullptr) +
                                               " JSON: " + trueFalse(!record->JsonData.empty()));
}

}  // namespace kinloom
