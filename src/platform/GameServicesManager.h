#pragma once
#include <string>

#include "engine/Callback.h"
#include "engine/Lifetime.h"

namespace kinloom {

// Starts the engine maker's game services for the second remote-configuration client.
class GameServicesManager {
public:
    engine::Lifetime& GetLifetime() { return _lifetime; }
    // Starts them in "production" unless they are starting or started; raises InitializedCallback when they
    // are up. A failure ends it silently: the next call starts them again.
    void Initialize();
    bool IsInitialized() const;
    engine::Callback<GameServicesManager*> InitializedCallback;

private:
    std::string _environment = "production";
    engine::Lifetime _lifetime;
};

}  // namespace kinloom
