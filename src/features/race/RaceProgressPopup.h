#pragma once
#include "foundation/ui/MenuPopup.h"

namespace kinloom {

// The running race's standings on the old main menu.
class RaceProgressPopup : public MenuPopup {
public:
    // Hidden, over the whole of `parent`.
    static RaceProgressPopup& Build(engine::SceneObject& parent);
    RaceProgressPopup() { _actionCloses = true; }
};

}  // namespace kinloom
