#include "platform/AdMediationManager.h"

#include "sdk/ads/AdMediation.h"

namespace kinloom {

void AdMediationManager::Initialize() {
    if (_isStarted) return;
    _isStarted = true;
    auto& sdk = sdk::ads::AdMediation::Current();
    if (sdk.IsInitialized()) {
        Initialized();
        return;
    }
    sdk.OnSdkInitialized.Add(_lifetime, [this] { Initialized(); });
    sdk.InitializeSdk();
}

void AdMediationManager::Initialized() {
    if (_isInitialized) return;
    _isInitialized = true;
    InitializedCallback.InvokeCatching();
}

}  // namespace kinloom
