/*
 * Starts the attribution SDK with the app token and reports once when it is ready; a failed start
 * can be tried again through Initialize.
 */
#include "platform/AttributionManager.h"

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/core/PlatformSettings.h"

namespace kinloom {

void AttributionManager::Initialize() {
    if (_isStarted) return;
    _isStarted = true;
    InitAttribution(sdk::PlatformSettings::Current().Get("attribution", "AppToken"));
}

void AttributionManager::InitAttribution(const std::string& token) {
    auto& sdk = sdk::attribution::Attribution::Current();
    // Kept apart from _isStarted, which a failure clears: a second attempt must not add the same
    // handlers twice.
    if (!_isSubscribed) {
        _isSubscribed = true;
        sdk.OnInitialized.Add(_lifetime, [this] { Initialized(); });
        // Reopens Initialize after a failure.
        sdk.OnInitializationFailed.Add(_lifetime, [this] { _isStarted = false; });
    }
    // A retry reuses the object and creates another only if the first has gone.
    if (!_object.Get()) {
        auto& object = engine::SceneObject::Create(kObjectName);
        engine::Engine::Current().GetScenes().Keep(object);
        _object = engine::Ref<engine::SceneObject>(&object);
    }
    // The other generation may have started the SDK already: it answers no second start.
    if (sdk.IsInitialized()) return Initialized();
    sdk::attribution::Config config;
    config.appToken = token;
    config.environment = "production";
    config.allowSuppressLogLevel = true;
    config.logLevel = "info";
    config.sendInBackground = true;
    sdk.Start(config);
}

void AttributionManager::Initialized() {
    // Keeps the callback to one call, even if the SDK signals again.
    if (_isInitialized) return;
    _isInitialized = true;
    InitializedCallback.InvokeCatching();
}

}  // namespace kinloom
