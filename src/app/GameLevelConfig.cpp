/*
 * Reads the progression configuration from a JSON resource and picks the record that a main level
 * number plays. Load fetches the text and hands it to Parse, which builds each level entry through
 * SimpleProgressLevelData::FromJson. When either step fails, Load logs the reason and returns a
 * default configuration with zero schedules and no records, so callers get a usable object and
 * lookups in it give null.
 */
#include "app/GameLevelConfig.h"

#include <nlohmann/json.hpp>

#include <set>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace kinloom {

namespace json = engine::json;

SimpleProgressLevelData SimpleProgressLevelData::FromJson(const engine::Json& j) {
    SimpleProgressLevelData d;
    d.NodeType = static_cast<ProgressNodeType>(json::GetInt(j, "NodeType", 0));
    d.LevelKey = json::GetString(j, "LevelKey");
    d.DurationAddPct = json::GetFloat(j, "DurationAddPct");
    d.DurationConstant = json::GetInt(j, "DurationConstant");
    d.CanZoomPan = json::GetBool(j, "CanZoomPan");
    d.SlottedPersonRange = RandomRangeInt::FromJson(json::GetObject(j, "SlottedPersonRange"));
    return d;
}

// The pointer refers into this configuration's own vectors, so it holds only while the
// configuration lives and its lists are unchanged.
const SimpleProgressLevelData* GameLevelConfig::GetProgressLevelData(int n) const {
    const auto& ftue = LevelDatas.FtueLevels;
    const auto& levels = LevelDatas.Levels;
    int f = static_cast<int>(ftue.size()), l = static_cast<int>(levels.size());
    if (n < 1) return nullptr;
    if (n <= f) return &ftue[n - 1];
    // Must come before the modulo below, which would otherwise divide by zero.
    if (l == 0) return nullptr;
    if (l == 1) return &levels[0];
    // Level numbers start at 1. With 3 first-time and 4 repeating levels, level 3 is ftue[2],
    // level 4 is levels[0], and level 8 gives (8 - 3 - 1) % 4 = 0, which is levels[0] again.
    return &levels[(n - f - 1) % l];
}

std::vector<std::string> GameLevelConfig::LevelKeys() const {
    std::vector<std::string> keys;
    // The set only detects repeats; the vector keeps the order of first appearance, so keys b, a,
    // b give b, a.
    std::set<std::string> seen;
    for (const auto* list : {&LevelDatas.FtueLevels, &LevelDatas.Levels})
        for (const auto& record : *list)
            if (!record.LevelKey.empty() && seen.insert(record.LevelKey).second) keys.push_back(record.LevelKey);
    return keys;
}

std::optional<GameLevelConfig> GameLevelConfig::Parse(std::string_view text, std::string& error) {
    auto doc = json::Parse(text, &error);
    if (!doc) return std::nullopt;
    // Valid JSON such as [] passes the parser, so a root that is not an object is rejected
    // separately.
    if (!doc->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    GameLevelConfig c;
    c.ChallengeStartLevelNumber = json::GetInt(*doc, "ChallengeStartLevelNumber");
    c.ChallengeRepeatLevelInterval = json::GetInt(*doc, "ChallengeRepeatLevelInterval");
    c.StoryStartLevelNumber = json::GetInt(*doc, "StoryStartLevelNumber");
    c.StoryRepeatLevelInterval = json::GetInt(*doc, "StoryRepeatLevelInterval");
    c.SkinStartLevelNumber = json::GetInt(*doc, "SkinStartLevelNumber");
    c.SkinRepeatLevelInterval = json::GetInt(*doc, "SkinRepeatLevelInterval");
    const auto& datas = json::GetObject(*doc, "LevelDatas");
    for (const auto& e : json::GetArray(datas, "FtueLevels")) c.LevelDatas.FtueLevels.push_back(SimpleProgressLevelData::FromJson(e));
    for (const auto& e : json::GetArray(datas, "Levels")) c.LevelDatas.Levels.push_back(SimpleProgressLevelData::FromJson(e));
    return c;
}

GameLevelConfig GameLevelConfig::Load(std::string_view resource) {
    std::string name(resource);
    auto text = engine::Resources::LoadText(resource);
    if (!text) {
        engine::Log::Error("[Progress] The level configuration \"" + name + "\" is missing; no main level has a record");
        return {};
    }
    std::string error;
    auto config = Parse(*text, error);
    if (!config) {
        engine::Log::Error("[Progress] The level configuration \"" + name + "\" does not parse (" + error +
                           "); no main level has a record");
        return {};
    }
    // Moves the records out of the optional; returning *config plainly would copy both lists.
    return std::move(*config);
}

}  // namespace kinloom
