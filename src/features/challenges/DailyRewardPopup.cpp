#include "features/challenges/DailyRewardPopup.h"

#include "engine/ui/Button.h"
#include "foundation/ui/rewards/RewardAnimUtil.h"

namespace kinloom {

DailyRewardPopup& DailyRewardPopup::Build(engine::SceneObject& parent) {
    auto& popup = MakeActionPopup<DailyRewardPopup>(parent, {"DailyRewardPopup", "🎁", "daily_reward.title", "Daily reward", "daily_reward.content", "Come back every day for a bigger reward.", "daily_reward.collect", "Collect"});
    popup._rewardAnimUtil = &popup.GetSceneObject().AddComponent<RewardAnimUtil>();
    return popup;
}

engine::tween::Sequence DailyRewardPopup::AnimateShow(int dayIndex, const GameItem& reward) {
    DayIndex = dayIndex;
    Reward = reward;
    SetCollectButtonsInteractable(true);
    return MenuPopup::AnimateShow(nullptr);
}

void DailyRewardPopup::SetCollectButtonsInteractable(bool value) {
    if (auto* b = _button.Get()) b->SetInteractable(value);
}

void DailyRewardPopup::Start() {
    MenuPopup::Start();
    ActionCallback.Add(*this, [this] { CollectCallback.InvokeCatching(DayIndex, Reward, 1); });
}

}  // namespace kinloom
