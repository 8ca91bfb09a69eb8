#pragma once
#include "engine/Callback.h"
#include "engine/Lifetime.h"

namespace kinloom {

// The start of the advertisement mediation SDK, for both generations: once, with the build's key and extra
// parameters and the player's app-scoped id, reporting once when the SDK is up.
class AdMediationManager {
public:
    engine::Lifetime& GetLifetime() { return _lifetime; }
    // A second call, also while the SDK is still starting, does nothing.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    // Raised once; a subscriber added after that is never called.
    engine::Callback<> InitializedCallback;

private:
    void Initialized();
    bool _isStarted = false;
    bool _isInitialized = false;
    engine::Lifetime _lifetime;
};

}  // namespace kinloom
