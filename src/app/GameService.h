#pragma once
#include <optional>

#include "app/LaunchResult.h"
#include "app/signals/LoadGameplaySignal.h"

namespace engine {
class MessageBus;
}

namespace kinloom {

class GameDataHolder;
class ProgressService;

// The way into a level: turns a request into the GameState kept in GameDataHolder and publishes
// LoadGameplaySignal, which GameCommands answers by loading the gameplay scene. Main levels only so far, and
// without their lives and timer models.
class GameService {
public:
    GameService(ProgressService& progressService, engine::MessageBus& bus, GameDataHolder& holder)
        : progressService(&progressService), loadGameplaySignal(&bus), holder(&holder) {}

    bool IsRunning() const;
    // Launches the main level ProgressService.LevelNumber: publishes the signal on success, logs a failure.
    bool LaunchGame();
    // Builds the state of a main level; the signal is handed out, not published.
    LaunchResult LaunchMainGame(int level, std::optional<LoadGameplaySignal>& loadLevelSignal);

private:
    ProgressService* progressService;
    engine::MessageBus* loadGameplaySignal;
    GameDataHolder* holder;
};

}  // namespace kinloom
