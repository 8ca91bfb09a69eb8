#pragma once
#include "foundation/ui/ActionPopup.h"

namespace kinloom {

// "Leave the level?": its action button confirms (ActionCallback), its close button stays (CloseCallback).
class QuitLevelPopup : public ActionPopup {
public:
    // Hidden, over the whole of `parent`.
    static QuitLevelPopup& Build(engine::SceneObject& parent);
};

}  // namespace kinloom
