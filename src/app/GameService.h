#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/GenerationStats.h"
#include "app/LaunchResult.h"
#include "app/signals/LoadGameplaySignal.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"

namespace engine {
class MessageBus;
}

namespace kinloom {

class AnalyticService;
class DailyChallengeService;
class GameDataHolder;
class ProgressService;
class StoryService;

// The way into a level: turns "play the current main level", "play this story" or "play the daily challenge
// of this date" into the one GameState kept in GameDataHolder, with its mode, record, lives and timer, and
// publishes LoadGameplaySignal, which GameCommands answers by loading the gameplay scene. A launch that fails
// changes nothing.
class GameService {
public:
    GameService(ProgressService& progressService, engine::MessageBus& bus, GameDataHolder& holder, StoryService& storyService,
                AnalyticService* analyticService, DailyChallengeService& dailyChallengeService);

    bool IsRunning() const;
    // Each launches, publishes the signal on success and logs a failure; true on success.
    // The main level ProgressService.LevelNumber.
    bool LaunchGame();
    bool LaunchStory(const std::string& storyId);
    // A locked story becomes unlocked: saved, its unlocked callback raised and StoryUnlock sent. False for a
    // story that is unknown or not locked.
    bool UnlockStory(const std::string& storyId);
    bool LaunchDailyChallenge(const engine::DateTime& dateTime);

    // Each builds the state; the signal is handed out, not published.
    LaunchResult LaunchMainGame(int level, std::optional<LoadGameplaySignal>& loadLevelSignal);
    LaunchResult LaunchStoryGame(const std::string& storyId, std::optional<LoadGameplaySignal>& loadLevelSignal);
    LaunchResult LaunchDailyChallengeGame(const engine::DateTime& dateTime, std::optional<LoadGameplaySignal>& loadLevelSignal);

    // Wrong moves cost the remote WrongMoveSeconds instead of a life: in the generated-time progression, while
    // that is above 0 (-1 without a remote record).
    bool IsRemoveTime(int& removeSeconds) const;
    // The time-generation entry of a main level.
    bool GetTimeGenData(int level, GenerationStats& stats) const { return TimeGeneration::GetTimeGenData(level, stats); }
    // Seconds a timer revive adds.
    int GetReviveDuration() const { return TimeGeneration::GetReviveDuration(); }
    static bool GetGeneratedStats(const std::string& json, std::vector<GenerationStats>& retVal) {
        return TimeGeneration::GetGeneratedStats(json, retVal);
    }

private:
    bool Publish(const LaunchResult& result, const std::optional<LoadGameplaySignal>& signal);

    ProgressService* progressService;
    engine::MessageBus* loadGameplaySignal;
    GameDataHolder* holder;
    StoryService* storyService;
    // A component of the boot scene.
    engine::Ref<AnalyticService> analyticService;
    DailyChallengeService* dailyChallengeService;
};

}  // namespace kinloom
