#pragma once
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "foundation/ui/MenuPopup.h"
#include "game/GameItem.h"

namespace kinloom {

class BaseDailyRewardItem;
class RewardAnimUtil;

// The old main menu's seven-day login reward: the seven days claimed, current or locked; on the seventh the
// claim button opens the gift first. Its collect button raises CollectCallback with multiplier 1, its double
// button with kDoubleMultiplier.
class DailyRewardPopup : public MenuPopup {
public:
    static constexpr int kDoubleMultiplier = 2;
    static constexpr int kDayCount = 7;

    // Hidden, over the whole of `parent`.
    static DailyRewardPopup& Build(engine::SceneObject& parent);

    engine::Ref<RewardAnimUtil> _rewardAnimUtil;
    engine::Ref<engine::ui::Button> _doubleButton;
    engine::Ref<engine::ui::Button> _claimButton;
    std::vector<engine::Ref<BaseDailyRewardItem>> _items;
    float _buttonSwapTime = 0.4f;
    // The hammers' run starts this long after the coins' run.
    float _perCurrencyDelay = 0.8f;
    int DayIndex = 0;
    GameItem Reward;
    // Raised after the seventh day's gift is opened.
    engine::Callback<> ClaimCallback;
    // (dayIndex, reward, multiplier) by the collect buttons.
    engine::Callback<int, const GameItem&, int> CollectCallback;

    engine::tween::Sequence AnimateShow(int dayIndex, const GameItem& reward);
    using MenuPopup::AnimateShow;
    void SetCollectButtonsInteractable(bool value);
    // The reward grows to its doubled amount.
    engine::tween::Sequence AnimateDoubleReward();
    // The reward counted into the balances the player had before it.
    engine::tween::Sequence AnimateClaimReward(int coins, int hammers, int multiplier);

protected:
    void Start() override;

private:
    BaseDailyRewardItem* CurrentItem() const;
    void OnClaimClicked();

    engine::tween::Sequence Punch(std::string text);
};

}  // namespace kinloom
