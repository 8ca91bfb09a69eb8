#include "level/generator/DynamicLevelGenerator.h"

#include "level/generator/LevelPrototype.h"

namespace kinloom {

DynamicLevelGenerator::DynamicLevelGenerator() : clueManager(ClueDataSO::LoadShipped()) {}

DynamicLevelGenerator::DynamicLevelGenerator(ClueManager manager) : clueManager(std::move(manager)) {}

LevelData DynamicLevelGenerator::GenerateDynamicLevelData(const config::DynamicLevel& dynamicLevelTunerData) {
    SetTunerData(dynamicLevelTunerData);
    return GenerateLevelData();
}

LevelData DynamicLevelGenerator::GenerateLevelData() {
    tuner.Clamp();
    GeneratedPersons.clear();
    GeneratedSublevels.clear();
    LevelPrototype level;
    level.GenerateData(*this);
    return level.GetLevelData();
}

}  // namespace kinloom
