#include "game/GamePowerupManager.h"

#include <nlohmann/json.hpp>

#include "engine/Prefs.h"

namespace kinloom {

namespace {
int ValueFor(const std::vector<ProgressionModeIntPair>& pairs, ProgressionMode mode) {
    for (const auto& pair : pairs)
        if (pair.ProgressionMode() == mode) return pair.Value();
    return 0;
}
}  // namespace

const PowerupData* GamePowerupManager::GetData(PowerupType type) const {
    for (const PowerupData& data : _powerupDataList)
        if (data.PowerupType() == type) return &data;
    return nullptr;
}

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
    auto& prefs = engine::Prefs::Current();
    for (const PowerupData& data : _powerupDataList) {
        if (!data.IsActive(p, g) || ValueFor(data.UnlockLevelNumberData(), p) != levelNumber) continue;
        if (prefs.GetInt(data.UnlockShownPrefKey(), 0) == 0) return &data;
    }
    return nullptr;
}

void GamePowerupManager::MarkPowerupUnlockShown(PowerupType type) {
    const PowerupData* data = GetData(type);
    if (!data) return;
    engine::Prefs::Current().SetInt(data->UnlockShownPrefKey(), 1);
    engine::Prefs::Current().Save();
}

void GamePowerupManager::ResetPowerupUnlockFlags() {
    for (const PowerupData& data : _powerupDataList) engine::Prefs::Current().SetInt(data.UnlockShownPrefKey(), 0);
    engine::Prefs::Current().Save();
}


void GamePowerupManager::LoadSettings(const engine::Json& settings) {
    std::vector<PowerupData> list;
    for (const auto& p : engine::json::GetArray(settings, "powerups")) list.push_back(PowerupData::FromJson(p));
    _powerupDataList = std::move(list);
}

}  // namespace kinloom
