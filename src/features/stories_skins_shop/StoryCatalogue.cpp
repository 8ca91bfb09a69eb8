/*
 * Turns the stories JSON into the classic and graph lists. Shipped takes the JSON from the game
 * settings and passes it to FromJson, which has ReadList go through each array; EntryFromJson
 * reads one entry, and ReadList then checks its level key against the assets. Bad entries are
 * logged and skipped, so one of them does not cost the rest of the list.
 */
#include "features/stories_skins_shop/StoryCatalogue.h"

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "game/GameManagerSettings.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "StoryCatalogue";

const char* ListName(StoryMode mode) { return mode == StoryMode::Graph ? "graph" : "classic"; }

// Keeps the order of the JSON, closing the gaps: if the second of 4 entries has no id, the result
// is entries 1, 3 and 4.
std::vector<StoryLevel> ReadList(const engine::Json& list, StoryMode mode, const engine::Assets& assets) {
    std::vector<StoryLevel> out;
    for (const engine::Json& j : list) {
        std::optional<StoryLevel> level = StoryCatalogue::EntryFromJson(j, mode);
        if (!level) continue;
        if (!assets.Contains(level->_levelKey)) {
            engine::Log::Error(kTag, "The story " + level->_storyId + " names no level asset ('" + level->_levelKey + "'); it is left out");
            continue;
        }
        out.push_back(std::move(*level));
    }
    return out;
}

}  // namespace

std::optional<StoryLevel> StoryCatalogue::EntryFromJson(const engine::Json& j, StoryMode mode) {
    if (!j.is_object()) {
        engine::Log::Error(kTag, std::string("A ") + ListName(mode) + " story that is not an object is left out");
        return std::nullopt;
    }
    StoryLevel level;
    // Read first, because the messages about a reward or a missing level asset name the story by
    // it.
    level._storyId = engine::json::GetString(j, "storyId");
    if (level._storyId.empty()) {
        engine::Log::Error(kTag, std::string("A ") + ListName(mode) + " story without an id is left out: " + engine::json::Dump(j));
        return std::nullopt;
    }
    level._storyNumber = engine::json::GetInt(j, "storyNumber");
    // The mode follows from the array the entry stood in, not from a field of the entry.
    level._storyMode = mode;
    level._title = engine::json::GetString(j, "title");
    level._iconSprite = engine::json::GetString(j, "icon");
    level._levelKey = engine::json::GetString(j, "levelKey");
    level._rewards = SimpleGameItem::ListFromJson(engine::json::GetArray(j, "rewards"), "A reward of " + level._storyId);
    // Without the field, the range keeps the default of StoryLevel.
    if (engine::json::Has(j, "graphSlottedPersonRange"))
        level._graphSlottedPersonRange = RandomRangeInt::FromJson(engine::json::GetObject(j, "graphSlottedPersonRange"));
    return level;
}

StoryCatalogue StoryCatalogue::FromJson(const engine::Json& stories, const engine::Assets& assets) {
    StoryCatalogue catalogue;
    catalogue.classic = ReadList(engine::json::GetArray(stories, "classic"), StoryMode::Classic, assets);
    catalogue.graph = ReadList(engine::json::GetArray(stories, "graph"), StoryMode::Graph, assets);
    return catalogue;
}

StoryCatalogue StoryCatalogue::Shipped() {
    return FromJson(engine::json::GetObject(GameManagerSettings::Shipped(), "stories"), engine::Assets::Current());
}

}  // namespace kinloom
