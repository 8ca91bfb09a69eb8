/*
 * Turns a launch request into the one GameState kept in the holder and announces it on the bus.
 * Each launch refuses to start while a state is held, looks up its level, builds the state
 * completely and passes it to Hold, which stores it and prepares the signal. The public wrappers
 * then publish that signal, so the state is in place before a subscriber hears of it. This class
 * never clears the holder: until other code does, further launches end as already running.
 */
#include "app/GameService.h"

#include <memory>

#include "analytics/AnalyticService.h"
#include "app/DailyChallengeService.h"
#include "app/GameDataHolder.h"
#include "app/ProgressService.h"
#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "app/StoryService.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "platform/LiveOpsRemoteConfig.h"

namespace kinloom {

namespace {
constexpr int kLifes = 3;

int ReviveLifes() { return LiveOpsRemoteConfig::GetReviveLifeAddition(kLifes); }

// Stores the state, resets the run-time statistics and hands out the signal.
LaunchResult Hold(GameDataHolder& holder, std::shared_ptr<GameState> state, std::optional<LoadGameplaySignal>& signal) {
    // Counted while the state is still owned here: the next line moves it away and leaves the
    // local pointer null, which is why the mode below is read through the holder.
    state->AttemptCount = RuntimeData::GameplayStats().CountAttempt(*state);
    holder.State = std::move(state);
    RuntimeData::GameplayStats().Reset();
    signal.emplace(holder.State->Mode);
    return LaunchResult::Success();
}
}  // namespace

GameService::GameService(ProgressService& progressService, engine::MessageBus& bus, GameDataHolder& holder,
                         StoryService& storyService, AnalyticService* analyticService,
                         DailyChallengeService& dailyChallengeService)
    : progressService(&progressService), loadGameplaySignal(&bus), holder(&holder), storyService(&storyService),
      analyticService(analyticService), dailyChallengeService(&dailyChallengeService) {}

bool GameService::IsRunning() const { return holder->State != nullptr; }

bool GameService::Publish(const LaunchResult& result, const std::optional<LoadGameplaySignal>& signal) {
    // Both are needed: a launch that fails before Hold leaves the signal empty, and its result
    // supplies the text of the log line.
    if (result && signal) loadGameplaySignal->Publish(*signal);
    else engine::Log::Error("Failed to Launch " + result.ToString());
    return static_cast<bool>(result);
}

bool GameService::LaunchGame() {
    std::optional<LoadGameplaySignal> signal;
    // LaunchMainGame only holds the state and fills the signal; a caller that uses it directly
    // must publish the signal itself, or the level stays held without a scene load.
    LaunchResult result = LaunchMainGame(progressService->LevelNumber(), signal);
    return Publish(result, signal);
}

bool GameService::LaunchStory(const std::string& storyId) {
    std::optional<LoadGameplaySignal> signal;
    LaunchResult result = LaunchStoryGame(storyId, signal);
    return Publish(result, signal);
}

bool GameService::LaunchDailyChallenge(const engine::DateTime& dateTime) {
    std::optional<LoadGameplaySignal> signal;
    LaunchResult result = LaunchDailyChallengeGame(dateTime, signal);
    return Publish(result, signal);
}

bool GameService::IsRemoveTime(int& removeSeconds) const {
    // Filled in whatever the answer is, so callers must go by the return value and not by the
    // number alone.
    removeSeconds = TimeGeneration::WrongMoveSeconds();
    return progressService->ProgressionMode() == ProgressionMode::GeneratedTime && removeSeconds > 0;
}

LaunchResult GameService::LaunchMainGame(int level, std::optional<LoadGameplaySignal>& loadLevelSignal) {
    if (holder->State) return LaunchResult::AlreadyRunning();
    const SimpleProgressLevelData* record = progressService->GetProgressLevelData(level);
    if (!record) return LaunchResult::NoLevelConfig(level);
    auto state = std::make_shared<GameState>();
    const bool couple = record->NodeType == ProgressNodeType::Match;
    int removeSeconds = 0;
    // Lives are given only when wrong moves do not cost time and the level is not a Match level.
    // In generated time, a setting of 5 seconds gives no lives, while 0 or -1 gives the usual 3.
    if (!IsRemoveTime(removeSeconds) && !couple) state->Lifes.emplace(LevelStatsType::Lifes, kLifes, ReviveLifes());
    GenerationStats stats;
    // A generated entry takes precedence. A Hard level without one, or outside generated time,
    // gets a timer with a fixed revive of 30 and no statistics; a Match level gets no timer on
    // either branch.
    if (progressService->ProgressionMode() == ProgressionMode::GeneratedTime && !couple && GetTimeGenData(level, stats))
        state->Timer.emplace(0, GetReviveDuration(), stats);
    else if (record->NodeType == ProgressNodeType::Hard)
        state->Timer.emplace(0, 30, std::nullopt);
    // Stored by value, so the running level does not depend on the configuration that the record
    // points into.
    state->LevelData = *record;
    state->Mode = GameplayMode::Default;
    return Hold(*holder, std::move(state), loadLevelSignal);
}

bool GameService::UnlockStory(const std::string& storyId) {
    const StoryLevel* level = storyService->GetLevel(storyId);
    // Stories in any state but Locked stop here, so the unlock and its analytics event are not
    // repeated for a story already open.
    if (!level || storyService->GetStoryLevelState(*level) != StoryState::Locked) return false;
    storyService->SetStoryIsUnlocked(storyId, true, true, true);
    // Fetched again so that the event describes the story as it stands after the unlock.
    if (const StoryLevel* again = storyService->GetLevel(storyId)) level = again;
    if (AnalyticService* analytics = analyticService.Get()) analytics->StoryUnlock(level->GetStoryMode(), level->StoryNumber(), false);
    return true;
}

LaunchResult GameService::LaunchStoryGame(const std::string& storyId, std::optional<LoadGameplaySignal>& loadLevelSignal) {
    if (holder->State) return LaunchResult::AlreadyRunning();
    const StoryLevel* level = storyService->GetLevel(storyId);
    if (!level) return LaunchResult::NoStoryLevel(storyId);
    // False here only means that the story was not locked, since an unknown one has already
    // returned; the launch goes on either way. After an unlock the level is read afresh, because
    // the state below keeps a copy of it.
    if (UnlockStory(storyId))
        if (const StoryLevel* again = storyService->GetLevel(storyId)) level = again;
    auto state = std::make_shared<GameState>();
    // Same count and revive as a main level, but recorded as stars instead of lives.
    state->Lifes.emplace(LevelStatsType::Stars, kLifes, ReviveLifes());
    auto& record = PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>();
    state->StoryData.emplace(record.GetOrCreateData(storyId));
    state->StoryLevel = *level;
    // Every story mode other than Classic is played as a graph story.
    state->Mode = level->GetStoryMode() == StoryMode::Classic ? GameplayMode::StoryClassic : GameplayMode::StoryGraph;
    return Hold(*holder, std::move(state), loadLevelSignal);
}

LaunchResult GameService::LaunchDailyChallengeGame(const engine::DateTime& dateTime,
                                                   std::optional<LoadGameplaySignal>& loadLevelSignal) {
    if (holder->State) return LaunchResult::AlreadyRunning();
    std::optional<std::string> prefab = dailyChallengeService->GetLevelPrefab(dateTime);
    // A date without a level ends here, before RecordPlay, so it is not counted as played.
    if (!prefab) return LaunchResult::NoDailyChallengeLevel(dateTime);
    auto state = std::make_shared<GameState>();
    state->Lifes.emplace(LevelStatsType::Lifes, kLifes, ReviveLifes());
    state->LevelPrefabRef = *prefab;
    state->Mode = GameplayMode::DailyChallenge;
    state->DailyChallengeDate = dateTime;
    // The play counts once the state is held, even if the level is then quit.
    LaunchResult result = Hold(*holder, std::move(state), loadLevelSignal);
    // Hold has no failing path, so every launch that gets this far is recorded. A launch refused
    // because a level is already running returned earlier and is not.
    dailyChallengeService->RecordPlay(dateTime);
    return result;
}

}  // namespace kinloom
