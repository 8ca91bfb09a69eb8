#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Lifetime.h"
#include "engine/Callback.h"
#include "engine/Json.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "features/stories_skins_shop/StoryLevel.h"
#include "game/StoryState.h"

namespace kinloom {

// The catalogue of story levels (classic and graph), the story being played, each story's state from the
// story record, counts, rewards, the story offered after a win, and unlocking.
class GameStoryManager {
public:
    // The managers that call this one hold it through a WeakHandle.
    engine::Lifetime& GetLifetime() { return lifetime_; }
    void SetLevels(std::vector<StoryLevel> classic, std::vector<StoryLevel> graph);
    // The "stories" lists {"classic", "graph"} of the game manager settings.
    void LoadSettings(const engine::Json& settings);
    void Initialize() {}

    const std::vector<StoryLevel>& GetLevels(StoryMode mode) const;
    // Cached by id, a miss included.
    const StoryLevel* GetLevel(const std::string& storyId);
    // 1-based, in the classic list, else in the graph list; 0 for neither.
    int GetLevelNumber(const std::string& storyId) const;

    const std::string& PlayStoryId() const { return _playStoryId; }
    const std::string& SetPlayStoryId(std::string id) { return _playStoryId = std::move(id); }
    const StoryLevel* GetPlayLevelAsset() { return GetLevel(_playStoryId); }
    int GetPlayLevelNumber() const { return GetLevelNumber(_playStoryId); }

    StoryState GetStoryLevelState(const std::string& storyId);
    StoryState GetStoryLevelState(const StoryLevel& level) const;
    int GetUnlockedStoryCount() const;
    int GetUnlockedStoryCount(StoryMode mode) const;
    int GetCompletedStoryCount() const;
    int GetCompletedStoryCount(StoryMode mode) const;
    bool IsAllStoriesUnlocked() const;

    std::optional<SimpleGameItem> GetReward(const std::string& storyId);
    // A story not won yet, drawn uniformly; none when every story is won.
    const StoryLevel* GeOfferLevel() const;

    void SetStoryIsUnlocked(const std::string& storyId, bool value, bool autoSave, bool withCallback);
    // Saves once and calls back once, and only when something was unlocked.
    void UnlockAllStories();

    engine::Callback<std::vector<std::string>> UnlockedCallback;

private:
    template <class F>
    void ForEachStory(F&& f) const;
    int CountWhere(std::optional<StoryMode> mode, bool completed) const;

    std::vector<StoryLevel> _levelAssets;
    std::vector<StoryLevel> _levelGraphAssets;
    std::string _playStoryId;
    std::map<std::string, const StoryLevel*> _idToLevelCache;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
