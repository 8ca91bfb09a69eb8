/*
 * Starts the mediation SDK once and turns its ready signal into a single InitializedCallback, with
 * one flag for the start and another for the result.
 */
#include "platform/AdMediationManager.h"

#include "liveops/LiveOpsService.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/PlatformSettings.h"

namespace kinloom {

void AdMediationManager::Initialize() {
    if (_isStarted) return;
    _isStarted = true;
    auto& sdk = sdk::ads::AdMediation::Current();
    // If the SDK is already up, this reports at once instead of waiting for its signal.
    if (sdk.IsInitialized()) {
        Initialized();
        return;
    }
    // Subscribed before InitializeSdk, so a quick answer is not missed.
    sdk.OnSdkInitialized.Add(_lifetime, [this] { Initialized(); });
    const auto& settings = sdk::PlatformSettings::Current();
    sdk.SetSdkKey(settings.Get("ads", "SdkKey"));
    // The app-scoped id, never a device id; the SDK keeps it in memory only.
    sdk.SetUserId(LiveOpsService::PlayerUniqueIdentifier());
    sdk.SetExtraParameter("eifc", settings.Get("ads", "Eifc"));
    sdk.InitializeSdk();
}

void AdMediationManager::Initialized() {
    if (_isInitialized) return;
    _isInitialized = true;
    InitializedCallback.InvokeCatching();
}

}  // namespace kinloom
