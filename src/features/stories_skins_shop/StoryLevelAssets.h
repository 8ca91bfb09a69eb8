#pragma once
#include <string>
#include <vector>

#include "engine/Json.h"
#include "features/stories_skins_shop/StoryLevel.h"

namespace engine {
class Assets;
class SceneObject;
}  // namespace engine

namespace kinloom {

class LevelBuilder;
class StoryPlayLevel;

// The stories' levels: one LevelAsset per level key of "Config/story_levels.json". Each entry is
// {"level": <a level record>} for a classic story; a graph story adds where its slots stand and the labelled
// lines between them: {"level", "slots": {"M1": [x, y], ...}, "lines": [{"from", "to", "label",
// "arrows": [first, second]}]}, and shows those lines in place of the family lines. The level built is a
// StoryPlayLevel with the mode, pre-placement range and rewards of its catalogue entry.
class StoryLevelAssets {
public:
    static constexpr const char* kLevelsPath = "Config/story_levels.json";

    // An asset per entry of the shipped story levels, with the shipped catalogue's settings.
    static void AddTo(engine::Assets& assets);
    // Builds one story level under `root`; null (logged) when its record cannot be built.
    static StoryPlayLevel* Build(engine::SceneObject& root, const engine::Json& description, const StoryLevel& story);
    // The level record of a description as the level builder reads it.
    static std::string LevelText(const engine::Json& description);
};

}  // namespace kinloom
