#include "level/generator/LevelGeneratorManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "foundation/config/DataEditor.h"
#include "level/generator/DynamicLevelGenerator.h"

namespace kinloom {
namespace {
constexpr const char* kTag = "LevelGenerator";
}

LevelGeneratorManager::LevelGeneratorManager() = default;
LevelGeneratorManager::~LevelGeneratorManager() = default;

DynamicLevelGenerator& LevelGeneratorManager::GetDynamicLevelGenerator() {
    if (!_dynamicLevelGenerator) _dynamicLevelGenerator = std::make_unique<DynamicLevelGenerator>();
    return *_dynamicLevelGenerator;
}

void LevelGeneratorManager::SetOverrideLevelList() {
    overrideLevelList.clear();
    if (const auto& generative = DataEditor::Configs::GenerativeLevel)
        for (const auto& record : generative->LevelList.Get())
            if (record) overrideLevelList.push_back(record->LevelNumber);
    for (int number : overrideLevelList) engine::Log::Info(kTag, "new level to override " + std::to_string(number));
}

bool LevelGeneratorManager::IsLevelOverride(int levelNumber) const {
    for (int number : overrideLevelList)
        engine::Log::Info(kTag, "level to override [" + std::to_string(number) + " vs " + std::to_string(levelNumber) + "]");
    for (const auto& record : DataEditor::Configs::Levels)
        if (record && record->LevelNumber == levelNumber && record->DynamicLevel.Get()) return false;
    return std::find(overrideLevelList.begin(), overrideLevelList.end(), levelNumber) != overrideLevelList.end();
}

bool LevelGeneratorManager::GenerateLevel(int levelNumber) {
    generatedLevel.Reset();
    std::shared_ptr<config::Levels> record;
    if (const auto& generative = DataEditor::Configs::GenerativeLevel)
        for (const auto& candidate : generative->LevelList.Get())
            if (candidate && candidate->LevelNumber == levelNumber) {
                record = candidate;
                break;
            }
    if (!record) {
        engine::Log::Error(kTag, "No level data found");
        return false;
    }
    if (!mainLevelGenerator) {
        engine::Log::Error(kTag, "Level " + std::to_string(levelNumber) + " has no level build to make it");
        return false;
    }
    if (auto tuning = record->DynamicLevel.Get()) {
        const LevelData data = GetDynamicLevelGenerator().GenerateDynamicLevelData(*tuning);
        generatedLevel = mainLevelGenerator(&data, nullptr);
    } else if (!record->JsonData.empty()) {
        // Checked here so an unreadable text is a failed level, not an exception out of the build.
        if (!ParseLevelRecord(record->JsonData, record->GetId())) return false;
        generatedLevel = mainLevelGenerator(nullptr, &record->JsonData);
    } else {
        engine::Log::Error(kTag, "No level data found");
        return false;
    }
    if (!generatedLevel) {
        engine::Log::Error(kTag, "Level " + std::to_string(levelNumber) + " could not be built");
        return false;
    }
    return true;
}

}  // namespace kinloom
