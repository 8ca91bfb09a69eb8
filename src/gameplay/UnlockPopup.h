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
    engine::Ref<engine::ui::Text> _costText;
    std::string _rewardQtyFormat = "+{0}";
    std::string _costFormat = "-{0} {1}";
    float _fadeInDuration = 0.3f;
    float _popupScaleDuration = 0.5f;
    float _buttonEntranceDuration = 0.4f;
    float _closeButtonDelay = 0.4f;
    float _hideFadeDuration = 0.45f;

    UnlockPopup() { _hidesOnButtons = false; }
    // "+<count>" of the last coin item; the reward line shows only when there is one.
    void SetRewardQtyText(const std::vector<SimpleGameItem>& items);
    // The coins its button spends, shown before the player presses it; none (or 0) shows no cost.
    void SetCost(int coins);
    // The card pops in, then its buttons, the close button a little after the action button.
    engine::tween::Sequence AnimateShow() override;
    engine::tween::Sequence AnimateHide() override;

    // Hidden, over the whole of `parent`.
    static UnlockPopup& Build(engine::SceneObject& parent);

private:
    void PlaceRewardAndCost();
};

}  // namespace kinloom
