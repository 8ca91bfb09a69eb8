#pragma once
#include "foundation/ui/MenuPopup.h"

namespace kinloom {

// The wait between two races on the old main menu; its skip button raises SkipCallback only.
class RaceCooldownPopup : public MenuPopup {
public:
    // Hidden, over the whole of `parent`.
    static RaceCooldownPopup& Build(engine::SceneObject& parent);

    engine::Callback<>& SkipCallback = ActionCallback;
};

}  // namespace kinloom
