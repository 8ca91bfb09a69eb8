#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "features/stories_skins_shop/ShopItemRepo.h"
#include "features/stories_skins_shop/StoryLevel.h"

namespace kinloom {

class RaceConfigRepo;

// The boot scene's built-in catalogues, reachable by the services through the global scope: the shop items,
// the classic and graph story templates, the daily-challenge level assets and the race catalogue.
class LocalReposService : public engine::Component {
public:
    ShopItemRepo _itemRepo;
    std::vector<StoryLevel> _levelPrefabs;
    std::vector<StoryLevel> _levelGraphPrefabs;
    // Keys of the daily challenges' level assets.
    std::vector<std::string> _dailyChallengeLevels;
    std::shared_ptr<RaceConfigRepo> _raceConfig;

    ShopItemRepo& GetProductRepo() { return _itemRepo; }
    const std::vector<StoryLevel>& GetStoryPrefabs() const { return _levelPrefabs; }
    const std::vector<StoryLevel>& GetGraphStoryPrefabs() const { return _levelGraphPrefabs; }
    const std::vector<std::string>& GetDailyChallengeLevels() const { return _dailyChallengeLevels; }
    // None until the race catalogue is set.
    RaceConfigRepo* GetRaceRepo() const { return _raceConfig.get(); }
};

}  // namespace kinloom
