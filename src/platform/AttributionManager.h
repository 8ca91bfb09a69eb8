#pragma once
#include "engine/Callback.h"
#include "engine/Lifetime.h"

namespace kinloom {

// The old generation's start of the attribution SDK with the game's app token.
class AttributionManager {
public:
    engine::Lifetime& GetLifetime() { return _lifetime; }
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    engine::Callback<> InitializedCallback;

private:
    bool _isInitialized = false;
    engine::Lifetime _lifetime;
};

}  // namespace kinloom
