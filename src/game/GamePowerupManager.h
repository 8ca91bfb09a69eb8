#pragma once
#include <vector>

#include "game/PowerupData.h"

namespace kinloom {

// The catalogue of in-level power-ups and the one-time unlock popup of each.
class GamePowerupManager {
public:
    void SetPowerupDataList(std::vector<PowerupData> list) { _powerupDataList = std::move(list); }
    const std::vector<PowerupData>& PowerupDataList() const { return _powerupDataList; }
    // The "powerups" list of the game manager settings.
    void LoadSettings(const engine::Json& settings);

    const PowerupData* GetData(PowerupType type) const;
    bool IsPowerupActive(PowerupType type, ProgressionMode progressionMode, GameplayMode gameplayMode) const;
    // 0 for a type without an entry or a mode without a value.
    int GetHardCurrencyCost(PowerupType type, ProgressionMode progressionMode) const;
    int GetUnlockLevelNumber(PowerupType type, ProgressionMode progressionMode) const;
    // The power-up whose unlock popup is due at exactly this level and was not shown yet.
    const PowerupData* GetUnlockedPowerup(ProgressionMode progressionMode, GameplayMode gameplayMode, int levelNumber) const;
    void MarkPowerupUnlockShown(PowerupType type);
    void ResetPowerupUnlockFlags();

private:
    std::vector<PowerupData> _powerupDataList;
};

}  // namespace kinloom
