/*
 * Adds one step ahead of Level::Initialize, drawing its card count from the engine's own random
 * source.
 */
#include "features/challenges/DailyChallengeLevel.h"

#include "engine/Engine.h"

namespace kinloom {

void DailyChallengeLevel::Initialize(BaseLevelArranger& arranger) {
    AddPersonToFirstSublevelSlots(_slottedPersonRange.Get(engine::Engine::Current().GetRandom()));
    Level::Initialize(arranger);
}

}  // namespace kinloom
