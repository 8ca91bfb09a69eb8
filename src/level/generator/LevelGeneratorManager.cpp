/*
 * Chooses which level numbers are built from configuration records and builds them, from tuning
 * values or from a level text. SetOverrideLevelList fills the list that IsLevelOverride consults,
 * while GenerateLevel looks up its record in the configuration itself. Level texts pass through
 * Read, which keeps parsed levels by record id so that a restart can skip parsing and reuse
 * earlier check results. A successful build leaves its outcome in generatedLevel and
 * generatedLevelText.
 */
#include "level/generator/LevelGeneratorManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/config/DataEditor.h"
#include "level/build/LevelBuilder.h"
#include "level/build/LevelData.h"
#include "level/generator/DynamicLevelGenerator.h"

namespace kinloom {
namespace {
constexpr const char* kTag = "LevelGenerator";
}

LevelGeneratorManager::LevelGeneratorManager() = default;
// Defined here, where DynamicLevelGenerator is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
LevelGeneratorManager::~LevelGeneratorManager() = default;

DynamicLevelGenerator& LevelGeneratorManager::GetDynamicLevelGenerator() {
    // Made on first use, then kept, so later calls get the same generator with its state.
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
    // This test comes before the list, so a number with tuning values gives false even when the
    // list holds it.
    for (const auto& record : DataEditor::Configs::Levels)
        if (record && record->LevelNumber == levelNumber && record->DynamicLevel.Get()) return false;
    return std::find(overrideLevelList.begin(), overrideLevelList.end(), levelNumber) != overrideLevelList.end();
}

LevelGeneratorManager::ReadText* LevelGeneratorManager::Read(const std::string& recordId, const std::string& text) {
    // The id alone is not enough: a record whose text has changed is parsed again.
    if (auto kept = _readTexts.find(recordId); kept != _readTexts.end() && kept->second.text == text) return &kept->second;
    auto level = LevelData::FromJson(text);
    // A text that cannot be read is not kept: neither it nor a reading of the record's earlier text.
    if (!level) {
        _readTexts.erase(recordId);
        return nullptr;
    }
    // The returned pointer refers into the map. It survives later insertions, but not the erasing
    // of this record's entry.
    ReadText& read = _readTexts[recordId];
    read.text = text;
    read.level = std::make_shared<const LevelData>(std::move(*level));
    // The kept check result belongs to the earlier text and must not vouch for the new one.
    read.checked.reset();
    return &read;
}

bool LevelGeneratorManager::GenerateLevel(int levelNumber) {
    // Cleared before anything can fail, so every early return leaves no earlier level or text
    // behind.
    generatedLevel.Reset();
    generatedLevelText.clear();
    std::shared_ptr<config::Levels> record;
    // Resolved one at a time up to the level's own record, not the whole list at every level start.
    if (const auto& generative = DataEditor::Configs::GenerativeLevel; generative && generative->LevelList.ids)
        for (const auto& id : *generative->LevelList.ids)
            if (auto candidate = config::Resolve<config::Levels>(id); candidate && candidate->LevelNumber == levelNumber) {
                record = std::move(candidate);
                // The first record with this number wins; later ones are not resolved.
                break;
            }
    if (!record) {
        engine::Log::Error(kTag, "No level data found");
        return false;
    }
    LevelBuilder* builder = mainLevelGenerator ? mainLevelGenerator.Get() : LevelBuilder::Instance();
    if (!builder) {
        engine::Log::Error(kTag, "Level " + std::to_string(levelNumber) + " has no level builder to make it");
        return false;
    }
    // Clue translation ids start with the level's name: one name per level keeps them apart.
    builder->_levelIndex = fmt::format("{:02}", levelNumber);
    LevelBuildResult result;
    // Tuning values take precedence: a record with both these and a text is generated and its text
    // ignored.
    if (auto tuning = record->DynamicLevel.Get()) {
        result = builder->BuildLevel(GetDynamicLevelGenerator().GenerateDynamicLevelData(*tuning, GetEngine().GetRandom()));
    } else if (!record->JsonData.empty()) {
        // A text that cannot be read goes the long way, which tells why.
        if (ReadText* read = Read(record->GetId(), record->JsonData))
            result = builder->BuildLevelFromText(*read->level, &read->checked);
        else
            result = builder->BuildLevel(std::string_view{record->JsonData});
    } else {
        engine::Log::Error(kTag, "No level data found");
        return false;
    }
    if (!result) {
        engine::Log::Error(kTag, "Level " + std::to_string(levelNumber) + " could not be built: " + result.error);
        return false;
    }
    generatedLevel = builder->GetGeneratedLevel();
    // Stays empty for a level made from tuning values, since it came from random draws and not
    // from a text.
    if (!record->DynamicLevel.Get()) generatedLevelText = record->JsonData;
    return true;
}

}  // namespace kinloom
