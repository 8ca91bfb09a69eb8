#pragma once
#include <cstdint>
#include <string>

#include "foundation/persistence/BasePersonalData.h"

namespace kinloom {

// The energy record (not in the cloud save): the units and the start of the running regeneration period, in
// local epoch seconds.
class EnergyPersonalData : public BasePersonalData {
public:
    static constexpr const char* KeyCurrEnergy = "curr_energy";
    static constexpr const char* KeyRegenStartEpoch = "regen_start_epoch";

    std::string FileName() const override { return "Energy.dat"; }
    std::string Serialize() const override;
    // Each member only when present.
    void Deserialize(const std::string& value) override;

    int32_t CurrEnergy() const { return _currEnergy; }
    int32_t RegenStartEpoch() const { return _regenStartEpoch; }
    void SetCurrentEnergy(int32_t value) { _currEnergy = value; }
    void SetRegenStartEpoch(int32_t value) { _regenStartEpoch = value; }

private:
    int32_t _currEnergy = 0;
    int32_t _regenStartEpoch = 0;
};

}  // namespace kinloom
