#include "features/stories_skins_shop/StoryPersonalData.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"

namespace kinloom {

std::string StoryPersonalData::Serialize() const {
    engine::Json stories = engine::Json::object();
    for (const auto& [id, d] : _stories)
        stories[id] = {{"attempts", d.AttemptCount}, {"unlocked", d.IsUnlocked}, {"stars", d.StarCount}};
    engine::Json j = engine::Json::object();
    j["stories"] = stories;
    return engine::json::Dump(j);
}

void StoryPersonalData::Deserialize(const std::string& value) {
    const engine::Json j = ReadObject(value, "StoryPersonalData");
    std::map<std::string, StoryData> stories;
    for (const auto& [id, s] : engine::json::GetObject(j, "stories").items()) {
        StoryData d;
        d.AttemptCount = engine::json::GetInt(s, "attempts");
        d.IsUnlocked = engine::json::GetBool(s, "unlocked");
        d.StarCount = engine::json::GetInt(s, "stars");
        stories[id] = d;
    }
    _stories = std::move(stories);
}

bool StoryPersonalData::IsUnlocked(const std::string& storyId) const {
    auto it = _stories.find(storyId);
    return it != _stories.end() && it->second.IsUnlocked;
}

}  // namespace kinloom
