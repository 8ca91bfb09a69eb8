#include "gameplay/PowerupManager.h"

namespace kinloom {

void PowerupManager::HandleLevelStart(ProgressionMode, GameplayMode, int levelNumber, std::optional<int> overrideLevelNumber, int) {
    _levelNumber = overrideLevelNumber.value_or(levelNumber);
    StopAndReset();
    _usable = true;
}

void PowerupManager::StopAndReset() { SetActivePowerup(std::nullopt); }

void PowerupManager::SetActivePowerup(std::optional<PowerupType> type) {
    if (_active == type) return;
    _active = type;
    ActivePowerupChangedCallback.InvokeLogged("PowerupManager.ActivePowerupChanged", type);
}

}  // namespace kinloom
