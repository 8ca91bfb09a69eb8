#pragma once
#include "engine/Lifetime.h"

// What every such handler's factory and dependencies name.
namespace engine {
class MessageBus;
namespace di {
class LifetimeScope;
}  // namespace di
}  // namespace engine

namespace kinloom {

// A handler of the gameplay scope: it lives by the scope's lifetime, which owns its tasks, tweens and
// subscriptions, so they end with the scene. Not copied: its callbacks hold it.
class GameplayScopeHandler {
public:
    explicit GameplayScopeHandler(engine::Lifetime& lifetime) : lifetime_(&lifetime) {}
    GameplayScopeHandler(const GameplayScopeHandler&) = delete;
    GameplayScopeHandler& operator=(const GameplayScopeHandler&) = delete;
    engine::Lifetime& GetLifetime() { return *lifetime_; }

protected:
    engine::Lifetime* lifetime_;
};

}  // namespace kinloom
