/*
 * Brings up remote configuration in stages: the game services, then an anonymous sign-in unless
 * one already holds, then a fetch. Initialize either goes straight on or waits for the services'
 * callback, and both ways meet in StartRemoteConfig. The flags keep each subscription single and
 * let a start that failed be tried again.
 */
#include "platform/GameServicesRemoteConfigManager.h"

#include "platform/GameServicesManager.h"
#include "sdk/gameservices/GameServicesCore.h"
#include "sdk/remoteconfig/RemoteConfig.h"

namespace kinloom {

void GameServicesRemoteConfigManager::Initialize() {
    if (_gameServicesManager->IsInitialized()) return StartRemoteConfig();
    if (!_isManagerCallbackAdded) {
        _isManagerCallbackAdded = true;
        // Subscribed before the start below, so services that come up within that call are heard
        // too.
        _gameServicesManager->InitializedCallback.Add(GetLifetime(), [this](GameServicesManager*) { StartRemoteConfig(); });
    }
    _gameServicesManager->Initialize();
}

void GameServicesRemoteConfigManager::StartRemoteConfig() {
    // Initialize and the services' callback can both arrive here; _isStarting keeps the second
    // from signing in again while the first waits.
    if (_isInitialized || _isStarting) return;
    auto& services = sdk::gameservices::GameServicesCore::Current();
    auto started = [this] {
        if (!_isFetchCallbackAdded) {
            _isFetchCallbackAdded = true;
            // Whatever the response: the readers re-read what is active.
            sdk::RemoteConfig::Current().OnFetched.Add(GetLifetime(), [this](bool) { ConfigsUpdatedCallback.InvokeCatching(); });
        }
        Fetch();
        _isInitialized = true;
    };
    if (services.IsSignedIn()) return started();
    _isStarting = true;
    services.SignInAnonymously(GetLifetime(), [this, started](bool ok) {
        _isStarting = false;
        // A failed sign-in leaves the client unstarted: the next call tries again.
        if (ok) started();
    });
}

void GameServicesRemoteConfigManager::Fetch() { sdk::RemoteConfig::Current().FetchAndActivate(GetLifetime(), nullptr); }

void GameServicesRemoteConfigManager::FetchConfigs() {
    if (_isInitialized) return Fetch();
    Initialize();
}

bool GameServicesRemoteConfigManager::AnswersRemote() const {
    return _isInitialized && sdk::RemoteConfig::Current().HasActivated();
}

}  // namespace kinloom
