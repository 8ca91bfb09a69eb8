#pragma once
#include "engine/Callback.h"
#include "foundation/ui/MenuPopup.h"
#include "game/GameItem.h"

namespace kinloom {

class RewardAnimUtil;

// The old main menu's seven-day login reward: shows the day's reward and raises CollectCallback with it.
class DailyRewardPopup : public MenuPopup {
public:
    // Hidden, over the whole of `parent`.
    static DailyRewardPopup& Build(engine::SceneObject& parent);

    engine::Ref<RewardAnimUtil> _rewardAnimUtil;
    int DayIndex = 0;
    GameItem Reward;
    // Raised after the seventh day's gift is opened.
    engine::Callback<> ClaimCallback;
    // (dayIndex, reward, multiplier) by the collect buttons.
    engine::Callback<int, const GameItem&, int> CollectCallback;

    engine::tween::Sequence AnimateShow(int dayIndex, const GameItem& reward);
    using MenuPopup::AnimateShow;
    void SetCollectButtonsInteractable(bool value);

protected:
    void Start() override;
};

}  // namespace kinloom
