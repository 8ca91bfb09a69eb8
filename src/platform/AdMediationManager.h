#pragma once
#include "engine/Callback.h"
#include "engine/Lifetime.h"

namespace kinloom {

// The old generation's start of the advertisement mediation SDK: once, reporting when the SDK is up.
class AdMediationManager {
public:
    engine::Lifetime& GetLifetime() { return _lifetime; }
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    engine::Callback<> InitializedCallback;

private:
    void Initialized();
    bool _isStarted = false;
    bool _isInitialized = false;
    engine::Lifetime _lifetime;
};

}  // namespace kinloom
