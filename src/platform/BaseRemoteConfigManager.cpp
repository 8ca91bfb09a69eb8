/*
 * Starts the remote configuration client, fetches through it and answers typed reads from it.
 * Initialize and FetchConfigs call each other, with the started flag deciding which one goes
 * first; until reads are allowed they return the caller's default.
 */
#include "platform/BaseRemoteConfigManager.h"

#include "sdk/remoteconfig/RemoteConfig.h"

namespace kinloom {

void BaseRemoteConfigManager::Initialize() {
    if (_isInitialized) return;
    // Must be set before FetchConfigs below, which would otherwise call back into Initialize
    // without end.
    _isInitialized = true;
    auto& sdk = sdk::RemoteConfig::Current();
    sdk::RemoteConfig::Settings settings;
    settings.fetchTimeoutMs = 0;
    settings.minimumFetchIntervalSeconds = _minimumFetchInterval;
    sdk.SetConfigSettings(settings);
    sdk.SetDefaults({});
    FetchConfigs();
}

void BaseRemoteConfigManager::FetchConfigs() {
    if (!_isInitialized) return Initialize();
    // The success flag is ignored, so listeners can't tell from this callback whether new values
    // arrived.
    sdk::RemoteConfig::Current().FetchAndActivate(_lifetime, [this](bool) { ConfigsUpdatedCallback.InvokeCatching(); });
}

std::string BaseRemoteConfigManager::GetStringValue(const std::string& key, const std::string& def) const {
    return AnswersRemote() ? sdk::RemoteConfig::Current().GetString(key, def) : def;
}

int BaseRemoteConfigManager::GetIntValue(const std::string& key, int def) const {
    return AnswersRemote() ? sdk::RemoteConfig::Current().GetInt(key, def) : def;
}

float BaseRemoteConfigManager::GetFloatValue(const std::string& key, float def) const {
    return AnswersRemote() ? sdk::RemoteConfig::Current().GetFloat(key, def) : def;
}

bool BaseRemoteConfigManager::GetBoolValue(const std::string& key, bool def) const {
    return AnswersRemote() ? sdk::RemoteConfig::Current().GetBool(key, def) : def;
}

std::string BaseRemoteConfigManager::GetKeyValueStrings() const {
    std::string out;
    // Asks the flag itself and not AnswersRemote, so a subclass that overrides AnswersRemote
    // doesn't change this listing.
    if (!_isInitialized) return out;
    for (const auto& [key, value] : sdk::RemoteConfig::Current().AllValues()) out += key + " : " + value + "\n";
    return out;
}

}  // namespace kinloom
