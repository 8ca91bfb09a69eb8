#pragma once
#include <string>

#include "engine/Callback.h"
#include "engine/Lifetime.h"

namespace kinloom {

// The second remote-configuration service (A/B keys) of the old generation, over the remote-configuration
// stand-in: every read answers the caller's default until the service has started.
class BaseRemoteConfigManager {
public:
    virtual ~BaseRemoteConfigManager() = default;
    engine::Lifetime& GetLifetime() { return _lifetime; }

    virtual void Initialize();
    // Fetches and activates, then raises ConfigsUpdatedCallback.
    virtual void FetchConfigs();
    bool IsInitialized() const { return _isInitialized; }
    engine::Callback<> ConfigsUpdatedCallback;

    virtual std::string GetStringValue(const std::string& key, const std::string& def) const;
    virtual int GetIntValue(const std::string& key, int def) const;
    virtual float GetFloatValue(const std::string& key, float def) const;
    virtual bool GetBoolValue(const std::string& key, bool def) const;

private:
    bool _isInitialized = false;
    engine::Lifetime _lifetime;
};

}  // namespace kinloom
