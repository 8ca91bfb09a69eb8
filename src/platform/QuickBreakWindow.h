#pragma once
#include "foundation/ui/ActionPopup.h"

namespace kinloom {

// The quick-break advertisement window.
class QuickBreakWindow : public ActionPopup {
public:
    // Hidden, over the whole of `parent`.
    static QuickBreakWindow& Build(engine::SceneObject& parent);
    // The coins the break pays; the reward line shows only for more than 0.
    void SetRewardAmount(int coinCount);
    int RewardAmount() const { return _rewardAmount; }

private:
    int _rewardAmount = 0;
};

}  // namespace kinloom
