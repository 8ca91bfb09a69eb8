#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "features/stories_skins_shop/StoryLevel.h"
#include "game/StoryState.h"

namespace engine {
class Random;
}

namespace kinloom {

class StoryData;
class StoryPersonalData;

// The rules both generations' story keepers share over the two story lists (classic first, then graph) and
// the story record: lookups, states, counts, the offer pick and unlocking. The lists belong to the owner,
// which hands them out on every call (none once they are gone); an entry without an id is an empty slot that
// every walk skips.
class StoryLibrary {
public:
    StoryLibrary() = default;
    StoryLibrary(const StoryLibrary&) = delete;
    StoryLibrary& operator=(const StoryLibrary&) = delete;
    virtual ~StoryLibrary() = default;

    // Win with stars, whatever the flag says; else Unlocked when the flag is set; else Locked.
    static StoryState StateOf(const StoryData& data);
    // A story bought in a story tab: "stories_bought" + 1, and the profile's counter set to the new value
    // when the profile is there. The new value.
    static int RecordStoryBought();

    const std::vector<StoryLevel>& GetLevels(StoryMode mode) const;
    // The classic story first; remembered by id, a miss included.
    const StoryLevel* GetLevel(const std::string& storyId);
    // 1-based, in the classic list, else in the graph list; 0 for neither.
    int GetLevelNumber(const std::string& storyId) const;

    StoryState GetStoryLevelState(const StoryLevel& level) const;
    // A story no list holds is Locked, and its record is left alone.
    StoryState GetStoryLevelState(const std::string& storyId);
    int GetUnlockedStoryCount(std::optional<StoryMode> mode = std::nullopt) const;
    int GetCompletedStoryCount(std::optional<StoryMode> mode = std::nullopt) const;
    bool IsAllStoriesUnlocked() const;
    int GetCollectedStarCount() const;
    // A story not won yet, locked or not, drawn uniformly; none when every story is won.
    const StoryLevel* GetOfferLevel(engine::Random& random) const;
    // With the run's random.
    const StoryLevel* GetOfferLevel() const;
    // The remote graph-story reward for a graph story, else the remote story reward.
    std::optional<SimpleGameItem> GetReward(const std::string& storyId);

    // Saves with autoSave; calls back with just this id when unlocking with withCallback.
    void SetStoryIsUnlocked(const std::string& storyId, bool value, bool autoSave, bool withCallback);
    // Unlocks every locked story; saves once and calls back once with their ids, and only when there were any.
    void UnlockAllStories();

    engine::Callback<std::vector<std::string>> UnlockedCallback;

protected:
    // The owner's lists as they stand now; null for a list that is not there (or no longer).
    virtual const std::vector<StoryLevel>* ClassicList() const = 0;
    virtual const std::vector<StoryLevel>* GraphList() const = 0;
    // After the owner replaced its lists: the remembered lookups point into the old ones.
    void ForgetLookups() { _idToLevelCache.clear(); }

private:
    template <class F>
    void ForEachStory(F&& f) const;
    static StoryPersonalData& Record();
    static void SaveRecord();

    std::map<std::string, const StoryLevel*> _idToLevelCache;
};

}  // namespace kinloom
