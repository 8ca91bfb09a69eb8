/*
 * Answers what stories there are and how far the player is with them, from two sources: the
 * owner's lists, asked for again on each walk, and the saved personal record. A story's state is
 * not stored but worked out by StateOf from its stars and its unlock flag. Unlocking changes the
 * record first, then saves if asked to, then calls back. The lookups that GetLevel remembers are
 * the one thing kept here between calls, apart from the callback itself.
 */
#include "features/stories_skins_shop/StoryLibrary.h"

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "foundation/config/Profile.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/EconomyDataService.h"
#include "game/GameConstants.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"

namespace kinloom {

namespace {
// Lives as long as the program, so GetLevels can return a reference even when there is no list.
const std::vector<StoryLevel> kNoStories;
}

StoryPersonalData& StoryLibrary::Record() { return PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>(); }
void StoryLibrary::SaveRecord() { PersonalDataManager::Instance().SavePersonalData<StoryPersonalData>(); }

StoryState StoryLibrary::StateOf(const StoryData& data) {
    if (data.StarCount > 0) return StoryState::Win;
    return data.IsUnlocked ? StoryState::Unlocked : StoryState::Locked;
}

int StoryLibrary::RecordStoryBought() {
    auto& prefs = engine::Prefs::Current();
    // A missing counter reads as 0, so the first purchase stores and returns 1.
    const int bought = prefs.GetInt(GameConstants::StoryBought, 0) + 1;
    prefs.SetInt(GameConstants::StoryBought, bought);
    // The profile gets the total, not a step of one, so purchases made while it was not ready are
    // included the next time.
    if (auto* service = LiveOpsSystem::FindIfInitialized<LiveOpsService>(); service && service->IsProfileReady())
        service->Profile->Activity().StoryBought(bought);
    return bought;
}

template <class F>
void StoryLibrary::ForEachStory(F&& f) const {
    // A list that is not there is passed over, and the other one is still walked.
    for (const auto* list : {ClassicList(), GraphList()})
        if (list)
            for (const StoryLevel& level : *list)
                if (!level._storyId.empty()) f(level);
}

const std::vector<StoryLevel>& StoryLibrary::GetLevels(StoryMode mode) const {
    // StoryMode::None, like a mode whose list is gone, ends in the shared empty list.
    const std::vector<StoryLevel>* list = mode == StoryMode::Classic ? ClassicList() : mode == StoryMode::Graph ? GraphList() : nullptr;
    return list ? *list : kNoStories;
}

const StoryLevel* StoryLibrary::GetLevel(const std::string& storyId) {
    // Lists that are gone take their remembered lookups with them.
    if (!ClassicList() && !GraphList()) {
        _idToLevelCache.clear();
        return nullptr;
    }
    if (auto it = _idToLevelCache.find(storyId); it != _idToLevelCache.end()) return it->second;
    const StoryLevel* found = nullptr;
    ForEachStory([&](const StoryLevel& level) {
        // The walk cannot stop early; testing `found` keeps the first match when an id occurs
        // twice.
        if (!found && level._storyId == storyId) found = &level;
    });
    // The pointer leads into the owner's vector, so it holds only while that vector is neither
    // replaced nor reallocated.
    _idToLevelCache[storyId] = found;
    return found;
}

int StoryLibrary::GetLevelNumber(const std::string& storyId) const {
    // The number is the place in the list, empty slots counted: behind one empty slot at index 0,
    // the story at index 1 is number 2.
    for (const auto* list : {ClassicList(), GraphList()})
        if (list)
            for (size_t i = 0; i < list->size(); ++i)
                if ((*list)[i]._storyId == storyId) return static_cast<int>(i) + 1;
    return 0;
}

StoryState StoryLibrary::GetStoryLevelState(const StoryLevel& level) const {
    // Asking for the state adds a record in memory for a story that has none; nothing is saved
    // here.
    return StateOf(Record().GetOrCreateData(level._storyId));
}

StoryState StoryLibrary::GetStoryLevelState(const std::string& storyId) {
    const StoryLevel* level = GetLevel(storyId);
    return level ? GetStoryLevelState(*level) : StoryState::Locked;
}

int StoryLibrary::GetUnlockedStoryCount(std::optional<StoryMode> mode) const {
    int count = 0;
    ForEachStory([&](const StoryLevel& level) {
        // The filter goes by the level's own mode, not by the list it stands in; the comparison
        // adds 0 or 1.
        if (!mode || level._storyMode == *mode) count += GetStoryLevelState(level) != StoryState::Locked;
    });
    return count;
}

int StoryLibrary::GetCompletedStoryCount(std::optional<StoryMode> mode) const {
    int count = 0;
    ForEachStory([&](const StoryLevel& level) {
        if (!mode || level._storyMode == *mode) count += GetStoryLevelState(level) == StoryState::Win;
    });
    return count;
}

bool StoryLibrary::IsAllStoriesUnlocked() const {
    int stories = 0;
    ForEachStory([&](const StoryLevel&) { ++stories; });
    // With no stories at all this compares 0 with 0 and is true.
    return GetUnlockedStoryCount() >= stories;
}

// Sums the whole record, so stars of a story that no list holds still count.
int StoryLibrary::GetCollectedStarCount() const { return Record().GetCollectedStarCount(); }

const StoryLevel* StoryLibrary::GetOfferLevel(engine::Random& random) const {
    std::vector<const StoryLevel*> candidates;
    ForEachStory([&](const StoryLevel& level) {
        // Less than one star is the same test by which StateOf tells a story that is not won.
        if (Record().GetOrCreateData(level._storyId).StarCount < 1) candidates.push_back(&level);
    });
    if (candidates.empty()) return nullptr;
    return candidates[random.Range(0, static_cast<int>(candidates.size()))];
}

const StoryLevel* StoryLibrary::GetOfferLevel() const { return GetOfferLevel(engine::Engine::Current().GetRandom()); }

std::optional<SimpleGameItem> StoryLibrary::GetReward(const std::string& storyId) {
    const StoryLevel* level = GetLevel(storyId);
    if (level && level->_storyMode == StoryMode::Graph) return EconomyDataService::GetGraphStoryReward();
    // An id that no list holds also gets this reward.
    return EconomyDataService::GetStoryReward();
}

void StoryLibrary::SetStoryIsUnlocked(const std::string& storyId, bool value, bool autoSave, bool withCallback) {
    Record().SetIsUnlocked(storyId, value);
    if (autoSave) SaveRecord();
    // Runs after the change is in the record, so a listener sees the new state; locking a story
    // does not call back.
    if (value && withCallback && !UnlockedCallback.Empty()) UnlockedCallback.Invoke({storyId});
}

void StoryLibrary::UnlockAllStories() {
    std::vector<std::string> unlocked;
    ForEachStory([&](const StoryLevel& level) {
        if (Record().IsUnlocked(level._storyId)) return;
        // Save and callback are both off here; they follow once, after the walk.
        SetStoryIsUnlocked(level._storyId, true, false, false);
        unlocked.push_back(level._storyId);
    });
    if (unlocked.empty()) return;
    SaveRecord();
    if (!UnlockedCallback.Empty()) UnlockedCallback.Invoke(unlocked);
}

}  // namespace kinloom
