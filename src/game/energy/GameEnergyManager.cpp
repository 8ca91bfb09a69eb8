/*
 * Keeps the energy count and regeneration start in memory, brings them up to date from the clock
 * and writes them to the personal record. The settings must be in place before Initialize, which
 * takes the maximum from them on a first start. RefreshValues turns elapsed time into units, and
 * RefreshAndUseEnergy refreshes before it spends.
 */
#include "game/energy/GameEnergyManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

#include "engine/DateTime.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/util/DateTimeExtension.h"
#include "game/energy/EnergyPersonalData.h"

namespace kinloom {

namespace {
EnergyPersonalData& Record() { return PersonalDataManager::Instance().GetPersonalData<EnergyPersonalData>(); }

int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

void GameEnergyManager::LoadSettings(const engine::Json& settings) {
    _configRepo = EnergyConfigRepo::FromJson(engine::json::GetObject(settings, "energy"));
}

int32_t GameEnergyManager::NowEpoch() { return Clamp32(DateTimeExtension::ToEpoch(engine::DateTime::Now())); }

void GameEnergyManager::Initialize() {
    auto& records = PersonalDataManager::Instance();
    if (!records.IsPersonalDataSaved<EnergyPersonalData>()) {
        _currEnergy = std::max(_configRepo.MaxEnergy(), 0);
        Record().SetCurrentEnergy(_currEnergy);
        records.SavePersonalData<EnergyPersonalData>();
        // Energy starts full, so this value matters only once a unit is spent, and
        // RefreshAndUseEnergy then replaces it.
        _regenStartEpoch = Record().RegenStartEpoch();
        return;
    }
    _currEnergy = Record().CurrEnergy();
    _regenStartEpoch = Record().RegenStartEpoch();
}

int32_t GameEnergyManager::Changed(int32_t value) {
    _currEnergy = std::max(value, 0);
    // Invoked even when the count is unchanged, so listeners may receive the same number again.
    CurrEnergyChangedCallback.Invoke(_currEnergy);
    return _currEnergy;
}

int32_t GameEnergyManager::AddCurrEnergy(int32_t value) { return Changed(Clamp32(static_cast<int64_t>(_currEnergy) + value)); }
int32_t GameEnergyManager::SetCurrEnergy(int32_t value) { return Changed(value); }
int32_t GameEnergyManager::SetCurrEnergyToMax() { return Changed(_configRepo.MaxEnergy()); }

void GameEnergyManager::RefreshValues(bool autoSave) {
    int32_t max = _configRepo.MaxEnergy();
    if (_currEnergy >= max) return;
    int64_t period = _configRepo.PerEnergyRefillDuration();  // never 0: the repo keeps a usable period
    int64_t now = NowEpoch();
    int64_t elapsed = now - _regenStartEpoch;
    int64_t periods = elapsed / period;
    int32_t before = _currEnergy, startBefore = _regenStartEpoch;
    // With a maximum of 4, energy 1 and 4000 seconds passed at 1800 per unit, periods is 2: energy
    // becomes 3 and the start moves by 3600, which keeps 400 seconds for the next unit.
    int64_t units = periods > 0 ? std::min<int64_t>(static_cast<int64_t>(_currEnergy) + periods, max) : _currEnergy;
    Changed(Clamp32(units));
    if (now >= _regenStartEpoch)
        _regenStartEpoch = Clamp32(_regenStartEpoch + periods * period);
    else
        _regenStartEpoch = Clamp32(now);
    if (autoSave && (_currEnergy != before || _regenStartEpoch != startBefore)) SaveCurrentValues();
}

bool GameEnergyManager::RefreshAndUseEnergy(int32_t useCount) {
    RefreshValues(false);
    if (_currEnergy < useCount) return false;
    // While energy is full, RefreshValues leaves the start alone and it grows old. Without a new
    // start, the time spent at full would count towards new units.
    bool wasFull = _currEnergy == _configRepo.MaxEnergy();
    Changed(_currEnergy - useCount);
    if (wasFull) _regenStartEpoch = NowEpoch();
    SaveCurrentValues();
    return true;
}

void GameEnergyManager::SaveCurrentValues() {
    Record().SetCurrentEnergy(_currEnergy);
    Record().SetRegenStartEpoch(_regenStartEpoch);
    PersonalDataManager::Instance().SavePersonalData<EnergyPersonalData>();
}

int32_t GameEnergyManager::GetEnergyRefillCost() const {
    return _configRepo.GetEnergyRefillCost(std::max(_configRepo.MaxEnergy() - _currEnergy, 0));
}

int32_t GameEnergyManager::GetRefillSecondsRemaining() const {
    if (_currEnergy >= _configRepo.MaxEnergy()) return -1;
    // Does not refresh first, so a period that is already over gives 0 until RefreshValues adds
    // its unit.
    int64_t remaining = static_cast<int64_t>(_regenStartEpoch) + _configRepo.PerEnergyRefillDuration() - NowEpoch();
    return Clamp32(std::max<int64_t>(remaining, 0));
}

}  // namespace kinloom
