#include "platform/AttributionManager.h"

#include "sdk/attribution/Attribution.h"
#include "sdk/core/PlatformSettings.h"

namespace kinloom {

void AttributionManager::Initialize() {
    auto& sdk = sdk::attribution::Attribution::Current();
    sdk.OnInitialized.Add(_lifetime, [this] {
        _isInitialized = true;
        InitializedCallback.InvokeCatching();
    });
    sdk::attribution::Config config;
    config.appToken = sdk::PlatformSettings::Current().Get("attribution", "AppToken");
    sdk.Start(config);
}

}  // namespace kinloom
