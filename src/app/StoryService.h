#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "features/stories_skins_shop/StoryLibrary.h"

namespace kinloom {

class LocalReposService;

// The newer generation's stories over the story lists of the built-in catalogues, with the rules the old
// story manager shares (lookups, states, counts, the offer pick, unlocking, a story's win reward), and the
// star reward bookkeeping: collected stars against the last claimed count. Does nothing until called. Once the
// boot scene's catalogues are gone it holds no stories.
class StoryService : public StoryLibrary {
public:
    static constexpr int StarReq = 12;

    explicit StoryService(LocalReposService& localReposService);

    const StoryLevel* GetPlayLevelPrefab(const std::string& storyId) { return GetLevel(storyId); }
    int GetPlayLevelNumber(const std::string& storyId) const { return GetLevelNumber(storyId); }

    int GetStarReq() const { return StarReq; }
    std::vector<SimpleGameItem> GetStarRewards() const;
    bool IsStarClaimable() const;
    // Stores and saves the count only when it is above the last claimed one.
    void MarkStarsClaimed(int starCount);

protected:
    const std::vector<StoryLevel>* ClassicList() const override;
    const std::vector<StoryLevel>* GraphList() const override;

private:
    // A component of the boot scene.
    engine::Ref<LocalReposService> localReposService;
};

}  // namespace kinloom
