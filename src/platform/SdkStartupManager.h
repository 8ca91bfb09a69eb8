#pragma once
#include <string>

#include "engine/Callback.h"
#include "engine/Lifetime.h"

namespace kinloom {

// The start of one platform SDK stand-in by the old generation: Initialize starts it once; it reports
// initialised by InitializedCallback when its sdk.json behaviour (section, "init") answers, or stays silent
// when that behaviour says never or fail.
class SdkStartupManager {
public:
    SdkStartupManager(std::string section, std::string tag) : _section(std::move(section)), _tag(std::move(tag)) {}
    engine::Lifetime& GetLifetime() { return _lifetime; }

    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    bool IsStarted() const { return _isStarted; }
    engine::Callback<> InitializedCallback;

private:
    std::string _section, _tag;
    bool _isStarted = false;
    bool _isInitialized = false;
    engine::Lifetime _lifetime;
};

// The start of the advertisement mediation SDK.
class AdMediationManager : public SdkStartupManager {
public:
    AdMediationManager() : SdkStartupManager("mediation", "Mediation") {}
};

// The start of the attribution SDK.
class AttributionManager : public SdkStartupManager {
public:
    AttributionManager() : SdkStartupManager("attribution", "Attribution") {}
};

}  // namespace kinloom
