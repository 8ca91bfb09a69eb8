/*
 * Answers questions about power-ups from the run's single configuration, which the instances
 * share. Most queries find the entry by type and then scan its unlock points, where a Normal point
 * stands in for modes without their own. GetUnlockedPowerup combines the availability and level
 * queries to pick the window to show, and MarkPowerupUnlockShown then records that it was shown.
 */
#include "app/PowerUpService.h"

#include <optional>

#include "engine/Engine.h"
#include "foundation/config/BuiltInConfig.h"
#include "game/PowerupUnlocks.h"
#include "platform/LiveOpsRemoteConfig.h"

namespace kinloom {

namespace {
const std::vector<SimplePowerUpData>& Entries() { return PowerUpService::GetConfig().PowerUps; }
}  // namespace

const PowerUpConfig& PowerUpService::GetConfig() {
    return builtin_config::ForRun<PowerUpConfig>([] { return PowerUpConfig::Load(POWER_UP_CONFIG); });
}

void PowerUpService::SetConfig(PowerUpConfig config) {
    builtin_config::SetForRun(std::move(config), "PowerUp", "a power-up configuration");
}

// The result points into the run's configuration, so don't keep it across a SetConfig call.
const SimplePowerUpData* PowerUpService::GetData(PowerupType type) const { return powerup_unlocks::Find(Entries(), type); }

void PowerUpService::GetAllPowerUpData(std::vector<SimplePowerUpData>& buffer) const {
    buffer.insert(buffer.end(), Entries().begin(), Entries().end());
}

bool PowerUpService::IsPowerupActive(PowerupType type, ProgressionMode progressionMode) const {
    const SimplePowerUpData* data = GetData(type);
    if (!data) return false;
    // One match is enough, so the order of the points does not matter here. An entry with no
    // points is active in no mode.
    for (const PowerUpUnlockData& unlock : data->UnlockConfig)
        if (unlock.Mode == progressionMode || unlock.Mode == ProgressionMode::Normal) return true;
    return false;
}

bool PowerUpService::IsPowerupActive(PowerupType type, ProgressionMode progressionMode, GameplayMode gameplayMode) const {
    return IsPowerupActive(type, progressionMode) && IsPowerupLiveOpsActive(gameplayMode);
}

bool PowerUpService::IsPowerupLiveOpsActive(GameplayMode gameplayMode) const {
    if (gameplayMode == GameplayMode::StoryClassic || gameplayMode == GameplayMode::StoryGraph)
        return LiveOpsRemoteConfig::GetPowerupStoryEnabled(true);
    return true;
}

int PowerUpService::GetUnlockLevelNumber(PowerupType type, ProgressionMode progressionMode) const {
    const SimplePowerUpData* data = GetData(type);
    if (!data) return 0;
    // Example: with points Normal 5 and another mode 12, that other mode gets 12 and the remaining
    // modes get 5. With two Normal points, 5 then 8, the later 8 wins.
    int level = 0;
    for (const PowerUpUnlockData& unlock : data->UnlockConfig) {
        if (unlock.Mode == progressionMode) return unlock.Level;
        // No return here, because the mode's own point may still follow and takes precedence.
        if (unlock.Mode == ProgressionMode::Normal) level = unlock.Level;
    }
    return level;
}

const SimplePowerUpData* PowerUpService::GetUnlockedPowerup(ProgressionMode progressionMode, GameplayMode gameplayMode,
                                                            int levelNumber) const {
    // The availability test is needed as well as the level: a type with no matching point reports
    // level 0, which would otherwise match a levelNumber of 0. Both tests look the entry up again
    // by type, so a type listed twice is judged by its first entry.
    return powerup_unlocks::FirstDue(Entries(), [&](const SimplePowerUpData& data) {
        return IsPowerupActive(data.PowerUp, progressionMode, gameplayMode) &&
               GetUnlockLevelNumber(data.PowerUp, progressionMode) == levelNumber;
    });
}

void PowerUpService::MarkPowerupUnlockShown(PowerupType type) { powerup_unlocks::MarkShown(Entries(), type); }

void PowerUpService::ResetPowerupUnlockFlags() { powerup_unlocks::ResetAll(Entries()); }

// The mode is ignored, so a power-up costs the same in each. An unknown type gives 0, which a
// caller cannot tell from a price of 0.
int PowerUpService::GetHardCurrencyCost(PowerupType type, ProgressionMode) const {
    const SimplePowerUpData* data = GetData(type);
    return data ? data->CoinCost : 0;
}

}  // namespace kinloom
