/*
 * Declares the listener that answers launch signals with a scene load, holding the loader through
 * a Ref that is checked at each use.
 */
#pragma once
#include "engine/DisposeBag.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"

namespace engine {
class MessageBus;
}

namespace kinloom {

class SceneLoader;
struct LoadGameplaySignal;

// Answers every launch for the whole run by loading the gameplay scene.
class GameCommands {
public:
    GameCommands(SceneLoader& sceneLoader, engine::MessageBus& bus);
    GameCommands(const GameCommands&) = delete;
    GameCommands& operator=(const GameCommands&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    void Initialize();
    void OnLoadGameLevel(const LoadGameplaySignal& signal);

private:
    engine::Ref<SceneLoader> sceneLoader;
    engine::MessageBus* loadGameplaySignal;
    engine::Lifetime lifetime_;
    engine::DisposeBag subscriptions_;

    // Declared last and so destroyed first, ahead of the subscriptions and of the lifetime it
    // refers to.
    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
