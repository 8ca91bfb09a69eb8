#pragma once
#include <cstdint>

#include "engine/Json.h"

namespace kinloom {

// The energy settings: units when full, coins per missing unit, seconds to regenerate one unit.
class EnergyConfigRepo {
public:
    static constexpr int32_t kDefaultRefillDuration = 1'800;

    int32_t MaxEnergy() const { return _maxEnergy; }
    int32_t PerEnergyRefillCost() const { return _perEnergyRefillCost; }
    int32_t PerEnergyRefillDuration() const { return _perEnergyRefillDuration; }
    int32_t GetEnergyRefillCost(int32_t refillCount) const { return refillCount * _perEnergyRefillCost; }

    // {"maxEnergy", "perEnergyRefillCost", "perEnergyRefillDuration"}; a period of 0 or less would make every
    // refresh divide by it, so it keeps the default (logged).
    static EnergyConfigRepo FromJson(const engine::Json& j);

private:
    int32_t _maxEnergy = 4;
    int32_t _perEnergyRefillCost = 25;
    int32_t _perEnergyRefillDuration = kDefaultRefillDuration;
};

}  // namespace kinloom
