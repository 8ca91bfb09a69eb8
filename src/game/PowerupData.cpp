/*
 * Turns one JSON object of the power-up catalogue into a PowerupData, and answers the questions
 * that need more than a getter: whether the power-up is available in a pair of modes, and how its
 * unlock text reads. FromJson fills the private fields of a fresh object, with two small helpers
 * converting the shapes that repeat.
 */
#include "game/PowerupData.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Format.h"

namespace kinloom {

namespace {

// Gives every pair of one list the same label; list order is kept and duplicate modes are not
// merged.
std::vector<ProgressionModeIntPair> Pairs(const engine::Json& list, const std::string& name) {
    std::vector<ProgressionModeIntPair> pairs;
    for (const auto& p : list)
        pairs.emplace_back(name, static_cast<ProgressionMode>(engine::json::GetInt(p, "mode")), engine::json::GetInt(p, "value"));
    return pairs;
}

L10NData Text(const engine::Json& j) { return L10NData(engine::json::GetString(j, "id"), engine::json::GetString(j, "text")); }

}  // namespace

// Both lists must name the current mode, so an empty list makes the power-up unavailable
// everywhere.
bool PowerupData::IsActive(ProgressionMode progressionMode, GameplayMode gameplayMode) const {
    return std::ranges::find(_activeProgressionModes, progressionMode) != _activeProgressionModes.end() &&
           std::ranges::find(_activeGameplayModes, gameplayMode) != _activeGameplayModes.end();
}

std::string PowerupData::GetUnlockDesc(LocalizerBase& localizer) const {
    return engine::Format(_unlockDescL10N.GetTranslateValue(localizer), _powerupValue);
}

PowerupData PowerupData::FromJson(const engine::Json& j) {
    PowerupData data;
    data._dataName = engine::json::GetString(j, "dataName");
    // Enum numbers are cast unchecked, here and in the mode lists: 30 becomes Freeze, while 35
    // would be kept as a type without an enumerator.
    data._powerupType = static_cast<kinloom::PowerupType>(engine::json::GetInt(j, "powerupType"));
    data._powerupValue = engine::json::GetFloat(j, "powerupValue");
    data._iconSprite = engine::json::GetString(j, "icon");
    for (const auto& m : engine::json::GetArray(j, "activeProgressionModes"))
        data._activeProgressionModes.push_back(static_cast<ProgressionMode>(engine::json::AsInt(m)));
    for (const auto& m : engine::json::GetArray(j, "activeGameplayModes"))
        data._activeGameplayModes.push_back(static_cast<GameplayMode>(engine::json::AsInt(m)));
    data._unlockLevelNumberData = Pairs(engine::json::GetArray(j, "unlockLevel"), "unlock");
    data._unlockShownPrefKey = engine::json::GetString(j, "unlockShownPrefKey");
    data._hardCurrencyCostData = Pairs(engine::json::GetArray(j, "coinCost"), "cost");
    data._titleL10N = Text(engine::json::GetObject(j, "title"));
    data._descL10N = Text(engine::json::GetObject(j, "desc"));
    data._unlockDescL10N = Text(engine::json::GetObject(j, "unlockDesc"));
    return data;
}

}  // namespace kinloom
