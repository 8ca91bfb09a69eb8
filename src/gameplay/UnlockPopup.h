#pragma once
#include "foundation/ui/ActionPopup.h"

namespace kinloom {

// The announcement of a feature the player has just unlocked.
class UnlockPopup : public ActionPopup {
public:
    // Hidden, over the whole of `parent`.
    static UnlockPopup& Build(engine::SceneObject& parent);
};

}  // namespace kinloom
