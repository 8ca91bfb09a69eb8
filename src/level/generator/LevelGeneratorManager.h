#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace kinloom {

class DynamicLevelGenerator;
class LevelBuilder;
class LevelRelations;
struct LevelData;

// Decides at level start whether a level number is built from the configuration's level records instead of
// the progression's level asset, and builds it.
class LevelGeneratorManager : public engine::Component {
public:
    LevelGeneratorManager();
    ~LevelGeneratorManager() override;

    // The level build; null: the scene's builder.
    engine::Ref<LevelBuilder> mainLevelGenerator;
    std::vector<int> overrideLevelList;
    // The level object of the last successful build; null after a failed one.
    engine::Ref<engine::SceneObject> generatedLevel;
    // The level text of the last successful build, so a retry can build it again; empty otherwise.
    std::string generatedLevelText;

    DynamicLevelGenerator& GetDynamicLevelGenerator();

    // Refills the list from the configuration's override levels, in their order.
    void SetOverrideLevelList();
    // A number any level record ties to tuning values is never overridden: only level texts are built at
    // level start.
    bool IsLevelOverride(int levelNumber) const;
    // Builds the level of that number; false (logged) when there is nothing to build or the build fails, and
    // then generatedLevel is null, so a caller never plays an earlier level by mistake.
    bool GenerateLevel(int levelNumber);

private:
    // A record's level text as last read, so that starting the same level again does not read it again. One
    // per record id, and only texts that could be read.
    struct ReadText {
        std::string text;
        std::shared_ptr<const LevelData> level;
        // Set by the first build that passes the level's checks; a refused level is checked at every build.
        std::shared_ptr<const LevelRelations> checked;
    };
    // The record's text read, from the last reading while the text is unchanged; null when it cannot be read.
    ReadText* Read(const std::string& recordId, const std::string& text);

    std::unique_ptr<DynamicLevelGenerator> _dynamicLevelGenerator;
    std::unordered_map<std::string, ReadText> _readTexts;
};

}  // namespace kinloom
