#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/SimpleProgressLevelData.h"

namespace kinloom {

// The first-time levels, played once in order, and the levels repeated in a cycle after them.
struct LevelDatas {
    std::vector<SimpleProgressLevelData> FtueLevels;
    std::vector<SimpleProgressLevelData> Levels;
};

// The newer generation's progression configuration: what each main level number plays and the level
// schedules of the challenge, story and exclusive-skin offers.
struct GameLevelConfig {
    static constexpr const char* kResource = "Config/game_level_config";

    int ChallengeStartLevelNumber = 0;
    int ChallengeRepeatLevelInterval = 0;
    int StoryStartLevelNumber = 0;
    int StoryRepeatLevelInterval = 0;
    int SkinStartLevelNumber = 0;
    int SkinRepeatLevelInterval = 0;
    kinloom::LevelDatas LevelDatas;

    // The record of a level number; none below 1, or past the first-time levels when nothing repeats.
    const SimpleProgressLevelData* GetProgressLevelData(int levelNumber) const;
    // The level keys of the records, each once, first-time records first.
    std::vector<std::string> LevelKeys() const;

    // The configuration a JSON text describes, or nothing with the reason in `error`.
    static std::optional<GameLevelConfig> Parse(std::string_view text, std::string& error);
    // The built-in resource; a missing or unreadable one is logged with its name and gives no records.
    static GameLevelConfig Load(std::string_view resource = kResource);
};

}  // namespace kinloom
