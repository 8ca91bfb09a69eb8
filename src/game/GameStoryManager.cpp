/*
 * Replaces the two story lists, either directly or from settings, with both ways ending in
 * SetLevels.
 */
#include "game/GameStoryManager.h"

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "features/stories_skins_shop/StoryCatalogue.h"

namespace kinloom {

void GameStoryManager::SetLevels(std::vector<StoryLevel> classic, std::vector<StoryLevel> graph) {
    _levelAssets = std::move(classic);
    _levelGraphAssets = std::move(graph);
    // Comes after both lists are replaced, so that no lookup made from the old stories stays in
    // use.
    ForgetLookups();
}

void GameStoryManager::LoadSettings(const engine::Json& settings) {
    StoryCatalogue catalogue = StoryCatalogue::FromJson(engine::json::GetObject(settings, "stories"), engine::Assets::Current());
    SetLevels(std::move(catalogue.classic), std::move(catalogue.graph));
}

}  // namespace kinloom
