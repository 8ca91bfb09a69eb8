/*
 * Asks the timed loop for its play budget, with a null entry when no getter is set; any other loop
 * falls back to the base entrance's time.
 */
#include "gameplay/modes/TimeGameplayEntrancer.h"

#include "gameplay/modes/GameplayTimeManager.h"

namespace kinloom {

int TimeGameplayEntrancer::LevelTime(const Level& level) const {
    auto* loop = dynamic_cast<const GameplayTimeManager*>(_gameplayManager.Get());
    ProgressLevelData* entry = GetProgressLevelDataFunc ? GetProgressLevelDataFunc() : nullptr;
    return loop ? loop->PlayBudget(&level, entry) : LifeTimeGameplayEntrancer::LevelTime(level);
}

}  // namespace kinloom
