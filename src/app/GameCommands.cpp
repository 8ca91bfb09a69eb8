/*
 * Turns each LoadGameplaySignal from the message bus into a load of the gameplay scene; nothing is
 * answered until Initialize has subscribed.
 */
#include "app/GameCommands.h"

#include "app/SceneLoader.h"
#include "app/signals/LoadGameplaySignal.h"
#include "engine/MessageBus.h"
#include "platform/IdleAdService.h"

namespace kinloom {

GameCommands::GameCommands(SceneLoader& sceneLoader, engine::MessageBus& bus)
    : sceneLoader(&sceneLoader), loadGameplaySignal(&bus) {}

void GameCommands::Initialize() {
    subscriptions_.Add(loadGameplaySignal->Subscribe<LoadGameplaySignal>(
        lifetime_, [this](const LoadGameplaySignal& signal) { OnLoadGameLevel(signal); }));
}

void GameCommands::OnLoadGameLevel(const LoadGameplaySignal&) {
    // Set before the load starts, so the run already counts as in a level while the scene is
    // loading.
    IdleAdService::SetInLevel(true);
    // The scene loader owns the move; it runs on without us.
    if (SceneLoader* loader = sceneLoader.Get()) loader->LoadLevel().Forget();
}

}  // namespace kinloom
