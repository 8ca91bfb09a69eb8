#pragma once
#include <cstdint>

namespace engine {
class Random;
}

namespace kinloom {
namespace config {
struct DynamicLevel;
}

// The tuning values that shape a generated level, and the draws made from them (shared generator).
struct DynamicLevelTuner {
    int32_t minChildrenCountInFamily = 0;
    int32_t maxChildrenCountInFamily = 5;
    int32_t minFamilyCountPersSublevel = 1;
    int32_t maxFamilyCountPersSublevel = 3;
    float sameSexMarriageChance = 0.5f;
    float chanceOfSingleParent = 0.5f;  // carried; every generated family has two parents
    float linkingFamilyChanceParentAsConnection = 0.5f;
    float newFamilyChanceParentAsConnection = 0.5f;
    float chanceOfProfession = 0.5f;
    int32_t preSetPersonInLevel = 1;  // carried
    int32_t sublevelCount = 3;

    // Bounds that keep a remote record from making a level nobody can play or that never ends.
    static constexpr int32_t kMaxSublevels = 12;
    static constexpr int32_t kMaxFamiliesPerSublevel = 6;
    static constexpr int32_t kMaxChildren = 7;

    // Copies the remote record's nine values; the occupation chance and the preset count stay.
    void SetTunerData(const config::DynamicLevel& record);
    // Brings every value into its sense (at least one sublevel and one family, maximum not below minimum,
    // chances in [0, 1]), logging each change; true when nothing had to change.
    bool Clamp();

    bool LinkingPersonAsParent(engine::Random& random) const { return Chance(random, linkingFamilyChanceParentAsConnection); }
    bool ConnectingToParentSlot(engine::Random& random) const { return Chance(random, newFamilyChanceParentAsConnection); }
    bool HasProfession(engine::Random& random) const { return Chance(random, chanceOfProfession); }
    bool SameSexMarigeAllowed(engine::Random& random) const { return Chance(random, sameSexMarriageChance); }
    int ParentCount(engine::Random& random) const { return Chance(random, chanceOfSingleParent) ? 1 : 2; }
    // Both ends included.
    int GetRandomFamilyCount(engine::Random& random) const;
    int GetRandomChildrenCount(engine::Random& random) const;
    // A uniform real in [0, 1] below the chance.
    static bool Chance(engine::Random& random, float chance);
};

}  // namespace kinloom
