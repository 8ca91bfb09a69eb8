/*
 * Works out a win's pay from the game state the holder has at the moment of each call; nothing is
 * cached or changed here. The mode picks the level that is asked, and without a state the answers
 * are empty, zero or false. Story pay also compares the lives left with the stored star count, so
 * it has to be read before that count is raised: with 2 stars stored and 3 lives left the story is
 * eligible, with 3 stored it no longer is.
 */
#include "scene_gameplay/GameplayRewardHandler.h"

#include "app/GameDataHolder.h"
#include "features/challenges/DailyChallengeLevel.h"
#include "gameplay/modes/CoupleLevel.h"
#include "gameplay/modes/GameplayStoryManager.h"
#include "level/model/BaseLevel.h"

namespace kinloom {

namespace {
bool IsCouple(const GameState& state) { return state.LevelData.NodeType == ProgressNodeType::Match; }

int LifesLeft(const GameState& state) { return state.Lifes ? state.Lifes->GetLifes() : 0; }

int StarsBefore(const GameState& state) { return state.StoryData ? state.StoryData->StarCount : 0; }
}  // namespace

std::vector<SimpleGameItem> GameplayRewardHandler::GetRewards() const {
    GameState* state = holder->State.get();
    if (!state) return {};
    switch (state->Mode) {
    case GameplayMode::Default: {
        const BaseLevel* level = IsCouple(*state) ? state->CoupleLevel() : state->CurrentBaseLevel.Get();
        return level ? level->Rewards() : std::vector<SimpleGameItem>{};
    }
    case GameplayMode::StoryClassic:
    case GameplayMode::StoryGraph:
        // The lives left count as stars here without the old loop's bound of three.
        if (!state->StoryLevel) return {};
        return StoryWinReward::RewardList(state->StoryLevel->Rewards(), LifesLeft(*state), StarsBefore(*state));
    case GameplayMode::DailyChallenge: {
        // The cast gives null for a missing level as well as for one of another type; both pay
        // nothing.
        const auto* level = dynamic_cast<const DailyChallengeLevel*>(state->CurrentBaseLevel.Get());
        return level ? level->Rewards() : std::vector<SimpleGameItem>{};
    }
    default: return {};
    }
}

int GameplayRewardHandler::GetEventCurrency() const {
    GameState* state = holder->State.get();
    if (!state) return 0;
    switch (state->Mode) {
    case GameplayMode::Default:
    case GameplayMode::StoryClassic:
    case GameplayMode::StoryGraph:
    case GameplayMode::DailyChallenge: {
        // The couple level counts in Default mode only. Stories are asked through CurrentBaseLevel
        // here, not through StoryLevel as in GetRewards.
        const BaseLevel* level = state->Mode == GameplayMode::Default && IsCouple(*state) ? state->CoupleLevel()
                                                                                           : state->CurrentBaseLevel.Get();
        return level ? level->EventCurrencyReward() : 0;
    }
    default: return 0;
    }
}

int GameplayRewardHandler::GetWinCoinsReward() const {
    const GameState* state = holder->State.get();
    // The mode isn't checked: having a story level is what decides.
    if (!state || !state->StoryLevel) return 0;
    return StoryWinReward::CoinDifference(state->StoryLevel->Rewards(), LifesLeft(*state), StarsBefore(*state));
}

bool GameplayRewardHandler::IsEligible() const {
    const GameState* state = holder->State.get();
    // Strictly fewer: 2 stars before and 2 lives left is not eligible.
    return state && StarsBefore(*state) < LifesLeft(*state);
}

}  // namespace kinloom
