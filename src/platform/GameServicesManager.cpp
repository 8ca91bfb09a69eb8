/*
 * Starts the shared game services core only from its uninitialised state and passes success on
 * through InitializedCallback; readiness is always asked of the core, so no flag here can disagree
 * with it.
 */
#include "platform/GameServicesManager.h"

#include "sdk/gameservices/GameServicesCore.h"

namespace kinloom {

using sdk::gameservices::GameServicesCore;

bool GameServicesManager::IsInitialized() const {
    return GameServicesCore::Current().GetState() == GameServicesCore::State::Initialized;
}

void GameServicesManager::Initialize() {
    auto& services = GameServicesCore::Current();
    if (services.GetState() != GameServicesCore::State::Uninitialized) return;
    services.Initialize(_lifetime, _environment, [this](bool ok) {
        if (ok) InitializedCallback.InvokeCatching(this);
    });
}

}  // namespace kinloom
