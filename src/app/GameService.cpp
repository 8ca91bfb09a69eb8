#include "app/GameService.h"

#include <memory>

#include "app/GameDataHolder.h"
#include "app/ProgressService.h"
#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"

namespace kinloom {

bool GameService::IsRunning() const { return holder->State != nullptr; }

bool GameService::LaunchGame() {
    std::optional<LoadGameplaySignal> signal;
    LaunchResult result = LaunchMainGame(progressService->LevelNumber(), signal);
    if (result && signal) loadGameplaySignal->Publish(*signal);
    else engine::Log::Error("Failed to Launch " + result.ToString());
    return static_cast<bool>(result);
}

LaunchResult GameService::LaunchMainGame(int level, std::optional<LoadGameplaySignal>& loadLevelSignal) {
    if (holder->State) return LaunchResult::AlreadyRunning();
    const SimpleProgressLevelData* record = progressService->GetProgressLevelData(level);
    if (!record) return LaunchResult::NoLevelConfig(level);
    auto state = std::make_shared<GameState>();
    state->LevelData = *record;
    state->Mode = GameplayMode::Default;
    state->AttemptCount = RuntimeData::GameplayStats().Attempts;
    holder->State = state;
    RuntimeData::GameplayStats().Reset();
    loadLevelSignal.emplace(state->Mode);
    return LaunchResult::Success();
}

}  // namespace kinloom
