/*
 * Answers questions about the power-up list by finding the entry for a type and reading its value
 * for a progression mode. Searching and the shown flags are left to powerup_unlocks, which works
 * on the one list held here.
 */
#include "game/GamePowerupManager.h"

#include <nlohmann/json.hpp>

#include "game/PowerupUnlocks.h"

namespace kinloom {

namespace {
// The first pair for the mode wins, so a later duplicate is ignored. A result of 0 can mean either
// a stored 0 or no pair at all.
int ValueFor(const std::vector<ProgressionModeIntPair>& pairs, ProgressionMode mode) {
    for (const auto& pair : pairs)
        if (pair.ProgressionMode() == mode) return pair.Value();
    return 0;
}
}  // namespace

const PowerupData* GamePowerupManager::GetData(PowerupType type) const { return powerup_unlocks::Find(_powerupDataList, type); }

bool GamePowerupManager::IsPowerupActive(PowerupType type, ProgressionMode p, GameplayMode g) const {
    const PowerupData* data = GetData(type);
    return data && data->IsActive(p, g);
}

int GamePowerupManager::GetHardCurrencyCost(PowerupType type, ProgressionMode p) const {
    const PowerupData* data = GetData(type);
    return data ? ValueFor(data->HardCurrencyCostData(), p) : 0;
}

int GamePowerupManager::GetUnlockLevelNumber(PowerupType type, ProgressionMode p) const {
    const PowerupData* data = GetData(type);
    return data ? ValueFor(data->UnlockLevelNumberData(), p) : 0;
}

const PowerupData* GamePowerupManager::GetUnlockedPowerup(ProgressionMode p, GameplayMode g, int levelNumber) const {
    return powerup_unlocks::FirstDue(_powerupDataList, [&](const PowerupData& data) {
        // The level must match exactly: an entry set to 12 is not due at 13. Level 0 would also
        // match entries without a value for the mode.
        return data.IsActive(p, g) && ValueFor(data.UnlockLevelNumberData(), p) == levelNumber;
    });
}

void GamePowerupManager::MarkPowerupUnlockShown(PowerupType type) { powerup_unlocks::MarkShown(_powerupDataList, type); }

void GamePowerupManager::ResetPowerupUnlockFlags() { powerup_unlocks::ResetAll(_powerupDataList); }

void GamePowerupManager::LoadSettings(const engine::Json& settings) {
    std::vector<PowerupData> list;
    for (const auto& p : engine::json::GetArray(settings, "powerups")) list.push_back(PowerupData::FromJson(p));
    // Replaces the whole list, so pointers obtained from GetData before a reload must not be kept.
    _powerupDataList = std::move(list);
}

}  // namespace kinloom
