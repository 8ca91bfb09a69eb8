#include "game/GameStoryManager.h"

#include "engine/Engine.h"

#include <nlohmann/json.hpp>

#include "engine/Random.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/EconomyDataService.h"

namespace kinloom {

namespace {
StoryPersonalData& Record() { return PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>(); }
void SaveRecord() { PersonalDataManager::Instance().SavePersonalData<StoryPersonalData>(); }
}  // namespace

void GameStoryManager::SetLevels(std::vector<StoryLevel> classic, std::vector<StoryLevel> graph) {
    _levelAssets = std::move(classic);
    _levelGraphAssets = std::move(graph);
    _idToLevelCache.clear();
}

template <class F>
void GameStoryManager::ForEachStory(F&& f) const {
    for (const StoryLevel& level : _levelAssets) f(level);
    for (const StoryLevel& level : _levelGraphAssets) f(level);
}

const std::vector<StoryLevel>& GameStoryManager::GetLevels(StoryMode mode) const {
    static const std::vector<StoryLevel> none;
    if (mode == StoryMode::Graph) return _levelGraphAssets;
    if (mode == StoryMode::Classic) return _levelAssets;
    return none;
}

const StoryLevel* GameStoryManager::GetLevel(const std::string& storyId) {
    if (auto it = _idToLevelCache.find(storyId); it != _idToLevelCache.end()) return it->second;
    const StoryLevel* found = nullptr;
    ForEachStory([&](const StoryLevel& level) {
        if (!found && level._storyId == storyId) found = &level;
    });
    _idToLevelCache[storyId] = found;
    return found;
}

int GameStoryManager::GetLevelNumber(const std::string& storyId) const {
    for (const auto* list : {&_levelAssets, &_levelGraphAssets})
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i]._storyId == storyId) return static_cast<int>(i) + 1;
    return 0;
}

StoryState GameStoryManager::GetStoryLevelState(const StoryLevel& level) const {
    const auto& data = Record().GetOrCreateData(level._storyId);
    if (data.StarCount > 0) return StoryState::Win;
    return data.IsUnlocked ? StoryState::Unlocked : StoryState::Locked;
}

StoryState GameStoryManager::GetStoryLevelState(const std::string& storyId) {
    const StoryLevel* level = GetLevel(storyId);
    return level ? GetStoryLevelState(*level) : StoryState::None;
}

int GameStoryManager::CountWhere(std::optional<StoryMode> mode, bool completed) const {
    int count = 0;
    ForEachStory([&](const StoryLevel& level) {
        if (mode && level._storyMode != *mode) return;
        StoryState state = GetStoryLevelState(level);
        if (completed ? state == StoryState::Win : state != StoryState::Locked) ++count;
    });
    return count;
}

int GameStoryManager::GetUnlockedStoryCount() const { return CountWhere(std::nullopt, false); }
int GameStoryManager::GetUnlockedStoryCount(StoryMode mode) const { return CountWhere(mode, false); }
int GameStoryManager::GetCompletedStoryCount() const { return CountWhere(std::nullopt, true); }
int GameStoryManager::GetCompletedStoryCount(StoryMode mode) const { return CountWhere(mode, true); }

bool GameStoryManager::IsAllStoriesUnlocked() const {
    return GetUnlockedStoryCount() >= static_cast<int>(_levelAssets.size() + _levelGraphAssets.size());
}

std::optional<SimpleGameItem> GameStoryManager::GetReward(const std::string& storyId) {
    const StoryLevel* level = GetLevel(storyId);
    if (level && level->_storyMode == StoryMode::Graph) return EconomyDataService::GetGraphStoryReward();
    return EconomyDataService::GetStoryReward();
}

const StoryLevel* GameStoryManager::GeOfferLevel() const {
    std::vector<const StoryLevel*> candidates;
    ForEachStory([&](const StoryLevel& level) {
        if (Record().GetOrCreateData(level._storyId).StarCount < 1) candidates.push_back(&level);
    });
    if (candidates.empty()) return nullptr;
    return candidates[engine::Engine::Current().GetRandom().Range(0, static_cast<int>(candidates.size()))];
}

void GameStoryManager::SetStoryIsUnlocked(const std::string& storyId, bool value, bool autoSave, bool withCallback) {
    Record().SetIsUnlocked(storyId, value);
    if (autoSave) SaveRecord();
    if (value && withCallback && !UnlockedCallback.Empty()) UnlockedCallback.Invoke({storyId});
}

void GameStoryManager::UnlockAllStories() {
    std::vector<std::string> unlocked;
    ForEachStory([&](const StoryLevel& level) {
        if (Record().IsUnlocked(level._storyId)) return;
        Record().SetIsUnlocked(level._storyId, true);
        unlocked.push_back(level._storyId);
    });
    if (unlocked.empty()) return;
    SaveRecord();
    UnlockedCallback.Invoke(unlocked);
}


void GameStoryManager::LoadSettings(const engine::Json& settings) {
    const auto& stories = engine::json::GetObject(settings, "stories");
    auto read = [&](const char* key, StoryMode mode) {
        std::vector<StoryLevel> list;
        for (const auto& s : engine::json::GetArray(stories, key)) {
            StoryLevel level;
            level._storyId = engine::json::GetString(s, "storyId");
            level._storyNumber = engine::json::GetInt(s, "storyNumber");
            level._storyMode = mode;
            level._title = engine::json::GetString(s, "title");
            level._levelKey = engine::json::GetString(s, "levelKey");
            if (!level._storyId.empty()) list.push_back(std::move(level));
        }
        return list;
    };
    SetLevels(read("classic", StoryMode::Classic), read("graph", StoryMode::Graph));
}

}  // namespace kinloom
