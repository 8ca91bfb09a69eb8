#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "features/stories_skins_shop/SimpleGameItem.h"

namespace engine {
class SceneObject;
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

// One day of the lobby's login reward: its number, its rewards (one for a normal day, several behind a gift on
// the last), and its look for claimed, current and later days.
class BaseDailyRewardItemNew : public engine::Component {
public:
    bool special = false;
    engine::Ref<engine::SceneObject> highlight;
    engine::Ref<engine::SceneObject> rewardParent;
    std::vector<engine::Ref<SimpleGameItemView>> itemViews;
    engine::Ref<engine::SceneObject> check;
    engine::Ref<engine::SceneObject> lockMark;
    engine::Ref<engine::SceneObject> gift;
    float doublePulseScale = 1.35f;
    float pulseUpTime = 0.2f;
    float pulseDownTime = 0.2f;
    DailyRewardItemState ItemState = DailyRewardItemState::None;

    // A normal day shows the first reward only.
    void UpdateRewards(const std::vector<SimpleGameItem>& rewards);
    void SetViewState(DailyRewardItemState state);
    // The rewards pulse up and back.
    engine::tween::Sequence AnimateDoubleReward();

    // A day card under the builder's container, numbered `day` (from 1).
    static BaseDailyRewardItemNew& Build(engine::ui::ViewBuilder& b, int day, bool special);
};

}  // namespace kinloom
