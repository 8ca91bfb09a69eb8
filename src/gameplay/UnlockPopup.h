#pragma once
#include <string>
#include <vector>

#include "foundation/ui/ActionPopup.h"

namespace kinloom {

class SimpleGameItem;

// The announcement of a feature the player has just unlocked, with its coin reward. Its buttons only report;
// the caller hides it.
class UnlockPopup : public ActionPopup {
public:
    engine::Ref<engine::ui::Text> _rewardQtyText;
    engine::Ref<engine::SceneObject> _rewardGroup;
    std::string _rewardQtyFormat = "+{0}";

    UnlockPopup() { _hidesOnButtons = false; }
    // "+<count>" of the last coin item; the reward line shows only when there is one.
    void SetRewardQtyText(const std::vector<SimpleGameItem>& items);

    // Hidden, over the whole of `parent`.
    static UnlockPopup& Build(engine::SceneObject& parent);
};

}  // namespace kinloom
