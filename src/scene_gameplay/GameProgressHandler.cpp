/*
 * Turns a won level into lasting progress and pays out its rewards, with one branch per game mode.
 * Progress reads the mode from the shared game state and hands over to the matching method. Each
 * of those gathers its rewards first, records the win with the service for its mode, and pays the
 * currencies last. The services are held but not owned, so they must outlive this object;
 * analytics and the race may be absent.
 */
#include "scene_gameplay/GameProgressHandler.h"

#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticService.h"
#include "app/Clock.h"
#include "app/CurrencyService.h"
#include "app/DailyChallengeService.h"
#include "app/GameDataHolder.h"
#include "app/ProgressService.h"
#include "app/RaceService.h"
#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/GameItem.h"
#include "game/GameItemExtension.h"
#include "level/model/BaseLevel.h"
#include "level/model/Level.h"
#include "scene_gameplay/GameplayRewardHandler.h"

namespace kinloom {

GameProgressHandler::GameProgressHandler(GameDataHolder& holder, ProgressService& progressService,
                                         CurrencyService& currencyService, GameplayRewardHandler& rewardHandler,
                                         DailyChallengeService& dailyChallengeService, AnalyticService* analyticService,
                                         RaceService* raceService)
    : holder(&holder), progressService(&progressService), currencyService(&currencyService), rewardHandler(&rewardHandler),
      dailyChallengeService(&dailyChallengeService), analyticService(analyticService), raceService(raceService) {}

void GameProgressHandler::Progress() {
    if (!holder->State) return;
    switch (holder->State->Mode) {
    case GameplayMode::Default: ProgressLevel(); break;
    case GameplayMode::StoryClassic:
    case GameplayMode::StoryGraph: ProgressStoryLevel(); break;
    case GameplayMode::DailyChallenge: ProgressDailyChallenge(); break;
    default: break;
    }
}

void GameProgressHandler::ProgressLevel() {
    const int level = progressService->LevelNumber();
    // Fetched before the level number moves on, so the reward handler is not asked about the next
    // level. Winning level 12 saves 13, while the race is told 12, the level that was played.
    std::vector<SimpleGameItem> rewards = rewardHandler->GetRewards();
    const int eventCurrency = rewardHandler->GetEventCurrency();
    progressService->SetLevelNumber(level + 1, true);
    if (raceService) raceService->RecordPlayerComplete(level);
    currencyService->AddEventCurrency(eventCurrency, true);
    currencyService->AddCurrency(rewards);
}

void GameProgressHandler::ProgressStoryLevel() {
    GameState& state = *holder->State;
    if (!state.StoryLevel) return;
    // Rewards and event currency are taken before RecordWin touches the story data, so the win
    // being stored below cannot change what is paid for it.
    std::vector<SimpleGameItem> rewards = rewardHandler->GetRewards();
    const int eventCurrency = rewardHandler->GetEventCurrency();
    const std::string storyId = state.StoryLevel->StoryId();
    auto& store = PersonalDataManager::Instance();
    // A level without a life counter is recorded with 0. The save has to follow RecordWin, or this
    // win would not be part of what is written.
    store.GetPersonalData<StoryPersonalData>().RecordWin(storyId, state.Lifes ? state.Lifes->GetLifes() : 0);
    store.SavePersonalData<StoryPersonalData>();
    currencyService->AddEventCurrency(eventCurrency, true);
    currencyService->AddCurrency(rewards);
}

void GameProgressHandler::ProgressDailyChallenge() {
    GameState& state = *holder->State;
    const BaseLevel* level = state.CurrentBaseLevel.Get();
    const std::vector<SimpleGameItem> rewards = level ? level->Rewards() : std::vector<SimpleGameItem>{};
    const int levelNumber = progressService->LevelNumber();
    const GameItem reward = GameItemExtension::ToGameItem(rewards);
    // The launched date takes precedence over the clock, so a challenge from an earlier day, or
    // one finished after midnight, is credited to the day it was launched for.
    const engine::DateTime date = state.DailyChallengeDate ? *state.DailyChallengeDate : Clock::Now();
    dailyChallengeService->RecordWin(date);
    dailyChallengeService->SetAnimWonDate(date);
    // Runs after RecordWin, so the total win count is read with this win already recorded. If no
    // level can be found, the score is reported as missing rather than as 0.
    if (AnalyticService* analytics = analyticService.Get()) {
        const Level* played = state.CurrentLevel();
        std::optional<int> score = played ? std::optional<int>(played->GetLifeScore()) : std::nullopt;
        analytics->DailyChallengeComplete(levelNumber, RuntimeData::GameplayStats().Attempts, reward, score);
        analytics->DailyChallengeProgress(dailyChallengeService->GetTotalWinCount());
    }
    currencyService->AddEventCurrency(level ? level->EventCurrencyReward() : 0, false);
    currencyService->AddCurrency(rewards);
}

}  // namespace kinloom
