#pragma once
#include <vector>

#include "app/PowerUpConfig.h"
#include "game/GameplayMode.h"

namespace kinloom {

// Which power-ups exist in each progression mode, from which main level each unlocks, whether one is
// available in a gameplay mode, its value, and whether its one-time unlock window was shown. Balances are
// wallet currencies, not kept here.
class PowerUpService {
public:
    static constexpr const char* POWER_UP_CONFIG = "Config/powerup_config";

    // The run's configuration, read on first use.
    static const PowerUpConfig& GetConfig();
    // Replaces the run's configuration (tests, tools).
    static void SetConfig(PowerUpConfig config);

    // The first entry of that type, or none.
    const SimplePowerUpData* GetData(PowerupType type) const;
    // Appends every entry in configuration order, after what the buffer holds.
    void GetAllPowerUpData(std::vector<SimplePowerUpData>& buffer) const;
    // An entry of the mode, or a Normal entry met first, makes it exist.
    bool IsPowerupActive(PowerupType type, ProgressionMode progressionMode) const;
    // The above, and in the story modes the remote story switch.
    bool IsPowerupActive(PowerupType type, ProgressionMode progressionMode, GameplayMode gameplayMode) const;
    // The remote story switch in the story modes, true in the others.
    bool IsPowerupLiveOpsActive(GameplayMode gameplayMode) const;
    // The mode's own entry, else the last Normal entry; 0 when none.
    int GetUnlockLevelNumber(PowerupType type, ProgressionMode progressionMode) const;
    // The first available entry unlocking at this level whose window was not shown, or none.
    const SimplePowerUpData* GetUnlockedPowerup(ProgressionMode progressionMode, GameplayMode gameplayMode,
                                                int levelNumber) const;
    void MarkPowerupUnlockShown(PowerupType type);
    void ResetPowerupUnlockFlags();
    int GetHardCurrencyCost(PowerupType type, ProgressionMode progressionMode) const;
    void SetCanUsePowerup(bool b) { CanUsePowerUps = b; }

    // Cleared while a sublevel changes.
    bool CanUsePowerUps = true;
};

}  // namespace kinloom
