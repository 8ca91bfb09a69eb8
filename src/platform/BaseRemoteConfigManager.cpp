#include "platform/BaseRemoteConfigManager.h"

#include "sdk/remoteconfig/RemoteConfig.h"

namespace kinloom {

void BaseRemoteConfigManager::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    FetchConfigs();
}

void BaseRemoteConfigManager::FetchConfigs() {
    sdk::RemoteConfig::Current().FetchAndActivate(_lifetime, [this](bool) { ConfigsUpdatedCallback.InvokeCatching(); });
}

std::string BaseRemoteConfigManager::GetStringValue(const std::string& key, const std::string& def) const {
    return _isInitialized ? sdk::RemoteConfig::Current().GetString(key, def) : def;
}

int BaseRemoteConfigManager::GetIntValue(const std::string& key, int def) const {
    return _isInitialized ? sdk::RemoteConfig::Current().GetInt(key, def) : def;
}

float BaseRemoteConfigManager::GetFloatValue(const std::string& key, float def) const {
    return _isInitialized ? sdk::RemoteConfig::Current().GetFloat(key, def) : def;
}

bool BaseRemoteConfigManager::GetBoolValue(const std::string& key, bool def) const {
    return _isInitialized ? sdk::RemoteConfig::Current().GetBool(key, def) : def;
}

}  // namespace kinloom
