#pragma once
#include <cstdint>

#include "engine/Callback.h"
#include "engine/Json.h"
#include "game/energy/EnergyConfigRepo.h"

namespace kinloom {

// The energy of the old generation: a few units, spent when a level is lost or abandoned, regenerating one by
// one and refilled at once for coins. Times are local epoch seconds of the game clock. The record is read once
// at Initialize; afterwards these fields are the truth and SaveCurrentValues writes them.
class GameEnergyManager {
public:
    void SetConfigRepo(EnergyConfigRepo repo) { _configRepo = repo; }
    // The "energy" member of the game manager settings.
    void LoadSettings(const engine::Json& settings);

    void Initialize();

    int32_t CurrEnergy() const { return _currEnergy; }
    int32_t RegenStartEpoch() const { return _regenStartEpoch; }
    const kinloom::EnergyConfigRepo& EnergyConfigRepo() const { return _configRepo; }
    bool IsUseEnergySystem() const { return _isUseEnergySystem; }
    bool SetIsUseEnergySystem(bool value) { return _isUseEnergySystem = value; }

    // At least 0, no upper clamp; calls back; not saved.
    int32_t AddCurrEnergy(int32_t value);
    int32_t SetCurrEnergy(int32_t value);
    // The regeneration start is not touched.
    int32_t SetCurrEnergyToMax();

    // Adds the whole periods passed since the regeneration start (never past the maximum); a clock moved back
    // restarts the period from now.
    void RefreshValues(bool autoSave);
    // False, with nothing written, when fewer than useCount units are left after the refresh.
    bool RefreshAndUseEnergy(int32_t useCount);
    void SaveCurrentValues();

    int32_t GetEnergyRefillCost() const;
    // -1 when full.
    int32_t GetRefillSecondsRemaining() const;

    static int32_t NowEpoch();

    engine::Callback<int32_t> CurrEnergyChangedCallback;

private:
    int32_t Changed(int32_t value);

    int32_t _currEnergy = 0;
    int32_t _regenStartEpoch = 0;
    kinloom::EnergyConfigRepo _configRepo;
    bool _isUseEnergySystem = true;
};

}  // namespace kinloom
