#pragma once
#include <string>
#include <vector>

#include "features/stories_skins_shop/SimpleGameItem.h"
#include "features/stories_skins_shop/StoryMode.h"
#include "foundation/util/RandomRangeInt.h"

namespace kinloom {

// A story of the catalogue: its id, number and mode, its title (translated by value), its icon (a sprite of
// the atlas "story"), the reward list of its level, how many persons a graph story places before play, and
// the key of its level asset.
struct StoryLevel {
    std::string _storyId;
    int _storyNumber = 0;
    StoryMode _storyMode = StoryMode::Classic;
    std::string _title;
    std::string _iconSprite;
    std::vector<SimpleGameItem> _rewards;
    RandomRangeInt _graphSlottedPersonRange{0, 0, 1};
    std::string _levelKey;

    const std::string& StoryId() const { return _storyId; }
    int StoryNumber() const { return _storyNumber; }
    StoryMode GetStoryMode() const { return _storyMode; }
    const std::string& Title() const { return _title; }
    const std::string& IconSprite() const { return _iconSprite; }
    const std::vector<SimpleGameItem>& Rewards() const { return _rewards; }
    const std::string& LevelKey() const { return _levelKey; }

    // The coins a win with that many stars pays.
    int GetStarHardCurrencyReward(int starCount) const { return StarHardCurrencyReward(_rewards, starCount); }
    // From the first coin item c of the list: c / 3 for one star, 2 * (c / 3) for two, c for three, 0 for any
    // other count or without a coin item.
    static int StarHardCurrencyReward(const std::vector<SimpleGameItem>& rewards, int starCount);
};

}  // namespace kinloom
