/*
 * Sets the opening camera view and builds the entrance tween from the current entry; without an
 * entry the sequence is empty, so callers can still chain on it.
 */
#include "gameplay/modes/StoryGameplayEntrancer.h"

#include "gameplay/GameplayUtil.h"

namespace kinloom {

void StoryGameplayEntrancer::ConfigureInitialView() {
    if (auto* util = _gameplayUtil.Get()) util->ConfigurePowerupUnlockInitialView();
    FrameWholeLevel();
}

engine::tween::Sequence StoryGameplayEntrancer::AnimateEntrance() {
    const auto entry = EntryOf();
    if (!entry) return engine::tween::MakeSequence(*this);
    return EntranceSteps::AnimatePlain(*this, MakePlain(*entry));
}

}  // namespace kinloom
