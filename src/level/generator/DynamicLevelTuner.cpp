/*
 * Takes tuning values from a configuration record, forces them into range and makes the
 * generator's draws from them. SetTunerData copies the record unchecked, so Clamp belongs between
 * it and the first draw: the count draws rely on a minimum that is not above its maximum. The
 * draws change no tuning value; the random state stays with the caller.
 */
#include "level/generator/DynamicLevelTuner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/config/EconomySchema.h"

namespace kinloom {
namespace {

bool ClampInt(int32_t& value, int32_t lo, int32_t hi, const char* name) {
    const int32_t fixed = std::clamp(value, lo, hi);
    if (fixed == value) return true;
    engine::Log::Warning("Generator", std::string(name) + " " + std::to_string(value) + " is out of range; " +
                                          std::to_string(fixed) + " is used");
    value = fixed;
    return false;
}

bool ClampChance(float& value, const char* name) {
    // A NaN fails both comparisons inside std::clamp and would pass through, so it is replaced by
    // 0.5 first. Other values go to the nearer end: 1.7 becomes 1, -0.2 becomes 0.
    const float fixed = std::isnan(value) ? 0.5f : std::clamp(value, 0.0f, 1.0f);
    if (fixed == value) return true;
    engine::Log::Warning("Generator", std::string(name) + " is not a chance; " + std::to_string(fixed) + " is used");
    value = fixed;
    return false;
}

}  // namespace

void DynamicLevelTuner::SetTunerData(const config::DynamicLevel& record) {
    minChildrenCountInFamily = record.MinChildrenCountInFamily;
    maxChildrenCountInFamily = record.MaxChildrenCountInFamily;
    minFamilyCountPersSublevel = record.MinFamilyCountPerSublevel;
    maxFamilyCountPersSublevel = record.MaxFamilyCountPerSublevel;
    sameSexMarriageChance = record.SameSexMarriageChance;
    chanceOfSingleParent = record.ChanceOfSingleParent;
    linkingFamilyChanceParentAsConnection = record.LinkingFamilyConnectionAsParentChance;
    newFamilyChanceParentAsConnection = record.NewFamilyConnectionAsParentChance;
    sublevelCount = record.SublevelCount;
}

bool DynamicLevelTuner::Clamp() {
    bool ok = true;
    // &= does not short-circuit, so one bad value doesn't keep the later ones from being clamped
    // and logged.
    ok &= ClampInt(sublevelCount, 1, kMaxSublevels, "SublevelCount");
    ok &= ClampInt(minFamilyCountPersSublevel, 1, kMaxFamiliesPerSublevel, "MinFamilyCountPerSublevel");
    // The minimum, already clamped, is the lower bound here; std::clamp is undefined when its
    // lower bound exceeds the upper. A record with 9 and 2 ends as 6 and 6.
    ok &= ClampInt(maxFamilyCountPersSublevel, minFamilyCountPersSublevel, kMaxFamiliesPerSublevel,
                   "MaxFamilyCountPerSublevel");
    ok &= ClampInt(minChildrenCountInFamily, 0, kMaxChildren, "MinChildrenCountInFamily");
    ok &= ClampInt(maxChildrenCountInFamily, minChildrenCountInFamily, kMaxChildren, "MaxChildrenCountInFamily");
    ok &= ClampChance(sameSexMarriageChance, "SameSexMarriageChance");
    ok &= ClampChance(chanceOfSingleParent, "ChanceOfSingleParent");
    ok &= ClampChance(linkingFamilyChanceParentAsConnection, "LinkingFamilyConnectionAsParentChance");
    ok &= ClampChance(newFamilyChanceParentAsConnection, "NewFamilyConnectionAsParentChance");
    ok &= ClampChance(chanceOfProfession, "chanceOfProfession");
    return ok;
}

int DynamicLevelTuner::GetRandomFamilyCount(engine::Random& random) const {
    // Range leaves out its upper end, hence the + 1: for 1 to 3 families it is called with 1 and
    // 4.
    return random.Range(minFamilyCountPersSublevel, maxFamilyCountPersSublevel + 1);
}

int DynamicLevelTuner::GetRandomChildrenCount(engine::Random& random) const {
    return random.Range(minChildrenCountInFamily, maxChildrenCountInFamily + 1);
}

// The comparison is strict, so a chance of 0 never succeeds.
bool DynamicLevelTuner::Chance(engine::Random& random, float chance) { return random.Value() < chance; }

}  // namespace kinloom
