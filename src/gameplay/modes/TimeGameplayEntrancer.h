#pragma once
#include "gameplay/modes/LifeTimeGameplayEntrancer.h"

namespace kinloom {

// The entrance of the timed loop: the lives-and-time entrance with the timed loop's own time budget on the
// intro card.
class TimeGameplayEntrancer : public LifeTimeGameplayEntrancer {
public:
    int LevelTime(const Level& level) const override;
};

}  // namespace kinloom
