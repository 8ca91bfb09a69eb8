#pragma once
#include <string>

#include "features/stories_skins_shop/StoryMode.h"

namespace kinloom {

// A story of the catalogue: its id, number and mode, its title (translated by value) and the key of its
// level asset.
struct StoryLevel {
    std::string _storyId;
    int _storyNumber = 0;
    StoryMode _storyMode = StoryMode::Classic;
    std::string _title;
    std::string _levelKey;
};

}  // namespace kinloom
