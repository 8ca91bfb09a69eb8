#pragma once

namespace kinloom {

// Remote experiment switches of the live-ops configuration, each answering its default until the player's
// live-ops profile and the configuration objects are ready.
class LiveOpsRemoteConfig {
public:
    // The remote PowerUpStoryEnabled is 1.
    static bool GetPowerupStoryEnabled(bool defValue);
    static bool IsProfileLoaded();
};

}  // namespace kinloom
