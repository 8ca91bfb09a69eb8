#pragma once
#include "gameplay/modes/LifeTimeGameplayEntrancer.h"

namespace kinloom {

// The entrance of the timed loop: the lives-and-time entrance with the timed loop's own time budget on the
// intro card, and a plain path that leaves the first tray where the level put it.
class TimeGameplayEntrancer : public LifeTimeGameplayEntrancer {
public:
    int LevelTime(const Level& level) const override;

protected:
    bool ArrangesPlainDrawer() const override { return false; }
};

}  // namespace kinloom
