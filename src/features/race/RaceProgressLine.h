#pragma once
#include "features/race/RaceProgressLineNew.h"

namespace kinloom {

// One racer's row of the old main menu's race popup: the ball runs from the left of the track to the finish
// on its right, where the racer's last level or, once finished, its medal shows.
class RaceProgressLine : public RaceProgressLineNew {
public:
    RaceProgressLine() { alongX = true; }

    static RaceProgressLine& Build(engine::SceneObject& parent, engine::Vec2 size);
};

}  // namespace kinloom
