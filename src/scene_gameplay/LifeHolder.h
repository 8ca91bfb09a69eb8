#pragma once
#include <cstdint>

#include "scene_gameplay/LevelStatsType.h"

namespace kinloom {

// The lives of the running level. They change only through operations that return what came of them.
class LifeHolder {
public:
    enum class LifesResult : int32_t { Removed = 0, Added = 1, OutOfLifes = 2 };

    struct LifesOperation {
        LifesResult Result = LifesResult::Removed;
        int LifesAfter = 0;

        static LifesOperation LifeRemoved(int lives) { return {LifesResult::Removed, lives}; }
        static LifesOperation Added(int lives) { return {LifesResult::Added, lives}; }
        static LifesOperation OutOfLifes(int lives) { return {LifesResult::OutOfLifes, lives}; }
    };

    LifeHolder(LevelStatsType type, int currentLifes, int reviveLifes)
        : Type(type), currentLifes(currentLifes), reviveLifes(reviveLifes) {}

    // Not clamped: the level ends at 0.
    LifesOperation RemoveLife();
    // Back to the lives a revive gives.
    LifesOperation Revive();
    int GetLifes() const { return currentLifes; }
    int GetReviveLifes() const { return reviveLifes; }

    // Hearts for main levels and the daily challenge, stars for stories (the lives left are the stars won).
    LevelStatsType Type;

private:
    int currentLifes;
    int reviveLifes;
};

}  // namespace kinloom
