#pragma once
#include <string>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
}

namespace kinloom {

// The start of the attribution SDK with the game's app token, for both generations.
class AttributionManager {
public:
    static constexpr const char* kObjectName = "Attribution";

    engine::Lifetime& GetLifetime() { return _lifetime; }
    // Starts the SDK once: a second call, also while it starts, does nothing (after a failed start the
    // next call tries again).
    void Initialize();
    // Builds the SDK's configuration with the token and starts it.
    void InitAttribution(const std::string& token);
    bool IsInitialized() const { return _isInitialized; }
    engine::Callback<> InitializedCallback;

private:
    void Initialized();
    bool _isStarted = false;
    bool _isInitialized = false;
    bool _isSubscribed = false;
    engine::Ref<engine::SceneObject> _object;
    engine::Lifetime _lifetime;
};

}  // namespace kinloom
