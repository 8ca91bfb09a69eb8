#pragma once
#include "platform/BaseRemoteConfigManager.h"

namespace kinloom {

class GameServicesManager;

// The second remote-configuration client, over the engine maker's game services: it signs in anonymously,
// then fetches. No scene selects it. It counts as started only once a start succeeded; until then every
// read answers the caller's default, and the next Initialize or FetchConfigs starts it again.
class GameServicesRemoteConfigManager : public BaseRemoteConfigManager {
public:
    explicit GameServicesRemoteConfigManager(GameServicesManager& services) : _gameServicesManager(&services) {}

    bool IsInitialized() const override { return _isInitialized; }
    void Initialize() override;
    void FetchConfigs() override;
    // These services list no keys.
    std::string GetKeyValueStrings() const override { return {}; }

protected:
    // Once started and holding a fetched configuration; the remote side answers the default for a key it lacks.
    bool AnswersRemote() const override;

private:
    void StartRemoteConfig();
    void Fetch();

    GameServicesManager* _gameServicesManager;
    bool _isInitialized = false;
    bool _isStarting = false;
    bool _isManagerCallbackAdded = false;
    bool _isFetchCallbackAdded = false;
};

}  // namespace kinloom
