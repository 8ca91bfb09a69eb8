#pragma once
#include <optional>
#include <vector>

#include "engine/Json.h"
#include "features/stories_skins_shop/StoryLevel.h"

namespace engine {
class Assets;
}

namespace kinloom {

// The two story lists both generations show, in the order they show them.
struct StoryCatalogue {
    std::vector<StoryLevel> classic;
    std::vector<StoryLevel> graph;

    // The "stories" object {"classic": [...], "graph": [...]}; each entry {"storyId", "storyNumber",
    // "levelKey", "title", "icon", "rewards", "graphSlottedPersonRange"}. An entry without an id, or whose
    // level key names no asset of `assets`, is logged and left out.
    static StoryCatalogue FromJson(const engine::Json& stories, const engine::Assets& assets);
    // One entry as it stands; an entry without an id gives none (logged).
    static std::optional<StoryLevel> EntryFromJson(const engine::Json& j, StoryMode mode);
    // The shipped catalogue (the "stories" of the game manager settings), against the run's assets.
    static StoryCatalogue Shipped();
};

}  // namespace kinloom
