#pragma once
#include "foundation/ui/EnteringActionPopup.h"

namespace kinloom {

// Tells the player that graph stories can be played. The classic story loop owns it, hides it at every
// level start and wires its buttons; the close button hides it before it calls back, the action button
// leaves that to the loop, which leaves the level. It comes in to the middle, its buttons with it.
class StoryGraphUnlockPopup : public EnteringActionPopup {
public:
    StoryGraphUnlockPopup() {
        _hidesOnButtons = false;
        _hidesOnClose = true;
        _popupToPos = {0, 0};
        _hasButtonEntrance = false;
    }
    // Hidden, over the whole of `parent`.
    static StoryGraphUnlockPopup& Build(engine::SceneObject& parent);
    void HideImmediate() { ImmediateHide(); }
};

}  // namespace kinloom
