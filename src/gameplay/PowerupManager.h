#pragma once
#include <optional>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "game/GameItem.h"
#include "game/GameplayMode.h"
#include "game/PowerupType.h"
#include "game/ProgressionMode.h"

namespace kinloom {

class HintData;
class PersonSlot;

// The power-up bar under the board, as far as the play loop drives it: armed power-up, usable or not, reset.
class PowerupManager : public engine::Component {
public:
    engine::Callback<std::optional<PowerupType>> ActivePowerupChangedCallback;
    engine::Callback<PersonSlot*, const GameItem&> UseSolveCallback;
    engine::Callback<HintData*, const GameItem&> UseEraserCallback;

    void Initialize() { _initialized = true; }
    void HandleLevelStart(ProgressionMode mode, GameplayMode gameplayMode, int levelNumber,
                          std::optional<int> overrideLevelNumber, int attemptCount);
    // Disarms the armed power-up.
    void StopAndReset();
    void SetUsable(bool usable) { _usable = usable; }
    bool IsUsable() const { return _usable; }
    void SetCoinOnly(bool coinOnly) { _coinOnly = coinOnly; }
    void SetActivePowerup(std::optional<PowerupType> type);
    std::optional<PowerupType> ActivePowerup() const { return _active; }
    int LevelNumber() const { return _levelNumber; }

private:
    std::optional<PowerupType> _active;
    bool _usable = true;
    bool _coinOnly = false;
    bool _initialized = false;
    int _levelNumber = 0;
};

}  // namespace kinloom
