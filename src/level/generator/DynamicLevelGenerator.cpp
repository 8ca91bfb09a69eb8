#include "level/generator/DynamicLevelGenerator.h"

#include "engine/Log.h"
#include "foundation/config/DataEditor.h"
#include "level/build/LevelBuilder.h"
#include "level/generator/LevelPrototype.h"

namespace kinloom {

DynamicLevelGenerator::DynamicLevelGenerator() : clueManager(ClueDataSO::LoadShipped()) {}

DynamicLevelGenerator::DynamicLevelGenerator(ClueManager manager) : clueManager(std::move(manager)) {}

LevelData DynamicLevelGenerator::GenerateDynamicLevelData(const config::DynamicLevel& dynamicLevelTunerData) {
    SetTunerData(dynamicLevelTunerData);
    return GenerateLevelData();
}

LevelData DynamicLevelGenerator::GenerateLevelData() {
    LevelPrototype level;
    return Generate(level);
}

LevelData DynamicLevelGenerator::Generate(LevelPrototype& level) {
    tuner.Clamp();
    GeneratedPersons.clear();
    GeneratedSublevels.clear();
    level.GenerateData(*this);
    return level.GetLevelData();
}

LevelBuildResult DynamicLevelGenerator::BuildLevel(LevelBuilder& mainLevelGenerator) {
    LevelPrototype level;
    const LevelData data = Generate(level);
    engine::Log::Info("Generator", "Building Dynamic level " + std::to_string(level.SublevelLinkers().size()));
    return mainLevelGenerator.BuildLevel(data);
}

LevelBuildResult DynamicLevelGenerator::GenerateDynamicLevel(LevelBuilder& mainLevelGenerator) {
    return BuildLevel(mainLevelGenerator);
}

LevelBuildResult DynamicLevelGenerator::GenerateDynamicLevel(const config::DynamicLevel& dynamicLevelTunerData,
                                                             LevelBuilder& mainLevelGenerator) {
    SetTunerData(dynamicLevelTunerData);
    return BuildLevel(mainLevelGenerator);
}

void DynamicLevelGenerator::LogGenerativeLevels() {
    const auto& generative = DataEditor::Configs::GenerativeLevel;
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
