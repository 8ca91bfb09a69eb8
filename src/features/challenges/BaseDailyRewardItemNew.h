#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "features/stories_skins_shop/SimpleGameItem.h"

namespace engine {
class SceneObject;
class Transform;
namespace ui {
class ViewBuilder;
}
}  // namespace engine

namespace kinloom {

class SimpleGameItemView;

enum class DailyRewardItemState {
    None = 0,
    ActiveCollectable = 10,
    ActiveClaimable = 12,
    Claimed = 20,
    Locked = 30,
};

// Shared by both generations' day cards.
namespace daily_reward_days {
// Days before `dayIndex` claimed; that day shows `reward`, current (its gift still closed on the last day);
// later days locked.
template <class Items, class Reward>
void SetStates(const Items& items, int dayIndex, const Reward& reward) {
    const int last = static_cast<int>(items.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        auto* item = items[i].Get();
        if (!item) continue;
        if (i < dayIndex) {
            item->SetViewState(DailyRewardItemState::Claimed);
        } else if (i == dayIndex) {
            item->UpdateRewards(reward);
            item->SetViewState(i == last ? DailyRewardItemState::ActiveClaimable : DailyRewardItemState::ActiveCollectable);
        } else {
            item->SetViewState(DailyRewardItemState::Locked);
        }
    }
}
// The rewards grow to `scale` and back.
engine::tween::Sequence Pulse(engine::Component& owner, engine::Transform* target, float scale, float upTime, float downTime);
// A card numbered `day` (from 1) with its highlight frame and badge, left open in the builder for its contents.
engine::SceneObject& BuildCard(engine::ui::ViewBuilder& b, int day, engine::Vec2 size);
}  // namespace daily_reward_days

// One day of the lobby's login reward: its number, its rewards and its look for claimed, current and later days.
class BaseDailyRewardItemNew : public engine::Component {
public:
    engine::Ref<engine::SceneObject> highlight;
    engine::Ref<engine::SceneObject> rewardParent;
    std::vector<engine::Ref<SimpleGameItemView>> itemViews;
    float doublePulseScale = 1.35f;
    float pulseUpTime = 0.2f;
    float pulseDownTime = 0.2f;
    DailyRewardItemState ItemState = DailyRewardItemState::None;

    virtual void UpdateRewards(const std::vector<SimpleGameItem>& rewards) = 0;
    virtual void SetViewState(DailyRewardItemState state) { ItemState = state; }
    // The state reached with an animation where the day has one.
    virtual engine::tween::Sequence AnimateViewState(DailyRewardItemState state);
    // The rewards pulse up and back.
    virtual engine::tween::Sequence AnimateDoubleReward();

protected:
    // The first `count` rewards, each in its own view.
    void ShowRewards(const std::vector<SimpleGameItem>& rewards, size_t count);
    // The day's card with its reward row.
    static engine::SceneObject& BuildCard(engine::ui::ViewBuilder& b, int day, engine::Vec2 size, float rowX, float rowWidth);
    // Finds the card's highlight and row and fills the row with `count` reward views.
    void BuildRewardViews(engine::SceneObject& card, int count);
};

// A day of the first six: one reward, a check once claimed, a lock until its day.
class NormalDailyRewardItemNew : public BaseDailyRewardItemNew {
public:
    engine::Ref<engine::SceneObject> check;
    engine::Ref<engine::SceneObject> lockMark;

    void UpdateRewards(const std::vector<SimpleGameItem>& rewards) override { ShowRewards(rewards, 1); }
    void SetViewState(DailyRewardItemState state) override;

    static NormalDailyRewardItemNew& Build(engine::ui::ViewBuilder& b, int day);
};

// The seventh day: every reward, behind a gift box until it is opened.
class SpecialDailyRewardItemNew : public BaseDailyRewardItemNew {
public:
    static constexpr float kGiftRestX = 30;

    engine::Ref<engine::SceneObject> gift;

    void UpdateRewards(const std::vector<SimpleGameItem>& rewards) override { ShowRewards(rewards, rewards.size()); }
    void SetViewState(DailyRewardItemState state) override;
    // Into ActiveCollectable the gift opens.
    engine::tween::Sequence AnimateViewState(DailyRewardItemState state) override;

    static SpecialDailyRewardItemNew& Build(engine::ui::ViewBuilder& b, int day);
};

}  // namespace kinloom
