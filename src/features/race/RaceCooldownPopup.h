#pragma once
#include "foundation/ui/MenuPopup.h"

namespace kinloom {

class RaceData;

// The wait between two races on the old main menu; its skip button raises SkipCallback only.
class RaceCooldownPopup : public MenuPopup {
public:
    // Hidden, over the whole of `parent`.
    static RaceCooldownPopup& Build(engine::SceneObject& parent);

    engine::Callback<>& SkipCallback = ActionCallback;

    engine::tween::Sequence AnimateShow(const RaceData& race);
    using MenuPopup::AnimateShow;
};

}  // namespace kinloom
