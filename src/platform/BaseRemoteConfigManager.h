#pragma once
#include <string>

#include "engine/Callback.h"
#include "engine/Lifetime.h"

namespace kinloom {

// The remote configuration (advertisement and experiment keys) of the old generation over the mobile
// analytics SDK's remote configuration; the newer generation's RemoteConfigService is the same client.
// Every read answers the caller's default until the client has started and for a key the fetched
// configuration does not hold.
class BaseRemoteConfigManager {
public:
    // Seconds between two fetches that read the configuration again.
    static constexpr int kMinimumFetchInterval = 1800;

    virtual ~BaseRemoteConfigManager() = default;
    engine::Lifetime& GetLifetime() { return _lifetime; }

    virtual bool IsInitialized() const { return _isInitialized; }
    // Starts once, then fetches.
    virtual void Initialize();
    // Fetches and activates, then raises ConfigsUpdatedCallback (also after a failed fetch); before the
    // start it only starts, and the fetch follows from there.
    virtual void FetchConfigs();
    engine::Callback<> ConfigsUpdatedCallback;

    virtual std::string GetStringValue(const std::string& key, const std::string& def) const;
    virtual int GetIntValue(const std::string& key, int def) const;
    virtual float GetFloatValue(const std::string& key, float def) const;
    virtual bool GetBoolValue(const std::string& key, bool def) const;
    // One line "key : value" per fetched key.
    virtual std::string GetKeyValueStrings() const;

    // Never requested: nothing reads it.
    const std::string& InstallationToken() const { return _installationToken; }

protected:
    // Whether reads answer from the remote configuration rather than with the caller's default.
    virtual bool AnswersRemote() const { return _isInitialized; }

private:
    bool _isInitialized = false;
    int _minimumFetchInterval = kMinimumFetchInterval;
    std::string _installationToken;
    engine::Lifetime _lifetime;
};

}  // namespace kinloom
