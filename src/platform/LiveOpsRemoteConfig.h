#pragma once
#include "game/ProgressionMode.h"

namespace kinloom {

// Remote experiment switches of the live-ops configuration, each answering its default until the player's
// live-ops profile and the configuration objects are ready.
class LiveOpsRemoteConfig {
public:
    // The remote PowerUpStoryEnabled is 1.
    static bool GetPowerupStoryEnabled(bool defValue);
    // The remote ProgressionType when it is a mode of the game; `defValue` otherwise.
    static ProgressionMode GetProgressionMode(ProgressionMode defValue);
    static bool IsProfileLoaded();
};

}  // namespace kinloom
