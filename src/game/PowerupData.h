#pragma once
#include <string>
#include <vector>

#include "engine/Json.h"
#include "foundation/localisation/L10NData.h"
#include "game/GameplayMode.h"
#include "game/PowerupType.h"
#include "game/ProgressionModeIntPair.h"

namespace kinloom {

class LocalizerBase;

// One in-level power-up of the catalogue: where it is available, when it unlocks, what it costs, its strength
// (the seconds of a freeze), its texts and its icon.
class PowerupData {
public:
    const std::string& DataName() const { return _dataName; }
    kinloom::PowerupType PowerupType() const { return _powerupType; }
    float PowerupValue() const { return _powerupValue; }
    // The icon's emoji.
    const std::string& IconSprite() const { return _iconSprite; }
    const std::string& UnlockShownPrefKey() const { return _unlockShownPrefKey; }
    const L10NData& TitleL10N() const { return _titleL10N; }
    const L10NData& DescL10N() const { return _descL10N; }
    const std::vector<ProgressionModeIntPair>& UnlockLevelNumberData() const { return _unlockLevelNumberData; }
    const std::vector<ProgressionModeIntPair>& HardCurrencyCostData() const { return _hardCurrencyCostData; }

    bool IsActive(ProgressionMode progressionMode, GameplayMode gameplayMode) const;
    // The unlock description with the strength as {0}.
    std::string GetUnlockDesc(LocalizerBase& localizer) const;

    // {"dataName", "powerupType", "powerupValue", "icon", "activeProgressionModes": [int], "activeGameplayModes": [int],
    //  "unlockLevel": [{"mode", "value"}], "unlockShownPrefKey", "coinCost": [{"mode", "value"}],
    //  "title"/"desc"/"unlockDesc": {"id", "text"}}.
    static PowerupData FromJson(const engine::Json& j);

private:
    std::string _dataName;
    kinloom::PowerupType _powerupType = kinloom::PowerupType::None;
    float _powerupValue = 0;
    std::string _iconSprite;
    std::vector<ProgressionMode> _activeProgressionModes;
    std::vector<GameplayMode> _activeGameplayModes;
    std::vector<ProgressionModeIntPair> _unlockLevelNumberData;
    std::string _unlockShownPrefKey;
    std::vector<ProgressionModeIntPair> _hardCurrencyCostData;
    L10NData _titleL10N;
    L10NData _descL10N;
    L10NData _unlockDescL10N;
};

}  // namespace kinloom
