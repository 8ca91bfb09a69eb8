/*
 * Reads the energy settings from JSON, offering the object's own initial values as defaults and
 * correcting numbers that are out of range.
 */
#include "game/energy/EnergyConfigRepo.h"

#include <algorithm>

#include "engine/Format.h"
#include "engine/Log.h"

namespace kinloom {

EnergyConfigRepo EnergyConfigRepo::FromJson(const engine::Json& j) {
    EnergyConfigRepo repo;
    // Negative amounts become 0: a maxEnergy of -5 is stored as 0.
    repo._maxEnergy = std::max(engine::json::GetInt(j, "maxEnergy", repo._maxEnergy), 0);
    repo._perEnergyRefillCost = std::max(engine::json::GetInt(j, "perEnergyRefillCost", repo._perEnergyRefillCost), 0);
    int period = engine::json::GetInt(j, "perEnergyRefillDuration", repo._perEnergyRefillDuration);
    // The period is replaced, not clamped: both 0 and -30 give kDefaultRefillDuration and a
    // warning, so a zero from the data is not kept.
    if (period <= 0) {
        engine::Log::Warning(engine::Format("[Energy] Regeneration period {0} s is not usable; {1} s instead", period,
                                            kDefaultRefillDuration));
        period = kDefaultRefillDuration;
    }
    repo._perEnergyRefillDuration = period;
    return repo;
}

}  // namespace kinloom
