#pragma once
#include "foundation/ui/MenuPopup.h"

namespace kinloom {

class RewardAnimUtil;

// The finished race's rank and reward on the old main menu.
class RaceResultPopup : public MenuPopup {
public:
    // Hidden, over the whole of `parent`.
    static RaceResultPopup& Build(engine::SceneObject& parent);
    RaceResultPopup() { _actionCloses = true; }

    engine::Ref<RewardAnimUtil> _rewardAnimUtil;
};

}  // namespace kinloom
