#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Lifetime.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "features/stories_skins_shop/StoryLibrary.h"

namespace kinloom {

// The old generation's stories: the catalogue's two lists, the story being played, and the rules the newer
// story service shares (lookups, states, counts, the offer after a win, unlocking).
class GameStoryManager : public StoryLibrary {
public:
    // The managers that call this one hold it through a WeakHandle.
    engine::Lifetime& GetLifetime() { return lifetime_; }
    void SetLevels(std::vector<StoryLevel> classic, std::vector<StoryLevel> graph);
    // The "stories" lists {"classic", "graph"} of the game manager settings.
    void LoadSettings(const engine::Json& settings);
    void Initialize() {}

    const std::string& PlayStoryId() const { return _playStoryId; }
    const std::string& SetPlayStoryId(std::string id) { return _playStoryId = std::move(id); }
    const StoryLevel* GetPlayLevelAsset() { return GetLevel(_playStoryId); }
    int GetPlayLevelNumber() const { return GetLevelNumber(_playStoryId); }

    const StoryLevel* GeOfferLevel() const { return GetOfferLevel(); }

protected:
    const std::vector<StoryLevel>* ClassicList() const override { return &_levelAssets; }
    const std::vector<StoryLevel>* GraphList() const override { return &_levelGraphAssets; }

private:
    std::vector<StoryLevel> _levelAssets;
    std::vector<StoryLevel> _levelGraphAssets;
    std::string _playStoryId;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
