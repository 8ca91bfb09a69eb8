#pragma once
#include "game/ProgressionMode.h"

namespace kinloom {

// Remote experiment switches of the live-ops configuration, each answering its default until the player's
// live-ops profile and the configuration objects are ready.
class LiveOpsRemoteConfig {
public:
    // The remote PowerUpStoryEnabled is 1.
    static bool GetPowerupStoryEnabled(bool defValue);
    // The remote ProgressionType when it is a defined progression mode.
    static ProgressionMode GetProgressionMode(ProgressionMode defValue);
    // The remote EnergyIsActive is 1.
    static bool GetIsEnergySystemActive(bool defValue);
    // The remote DailyChallengeHasLevelIntAd is 1.
    static bool GetIsDailyChallengeHasLevelIntAd(bool defValue);
    // The remote IntWaterfallEnabled.
    static int GetIntWaterfallMode(int defValue);
    // The remote ReviveLifeAddition: the lives a revive gives.
    static int GetReviveLifeAddition(int defValue);
    // The remote BoosterCoinOnly is 1.
    static bool GetIsBoosterCoinOnly(bool defValue);
    // The remote CNYEventFlag.
    static int GetCNYEventFlag(int defValue);
    // The player's profile and the configuration objects are ready, the experiment object among them.
    static bool IsProfileLoaded();
};

}  // namespace kinloom
