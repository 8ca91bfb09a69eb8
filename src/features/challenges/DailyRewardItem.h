#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "features/challenges/BaseDailyRewardItemNew.h"
#include "game/GameItem.h"

namespace engine {
class SceneObject;
class Transform;
namespace ui {
class Text;
class ViewBuilder;
}  // namespace ui
}  // namespace engine

namespace kinloom {

// One day of the old menu's login reward; the icons it names are where its coins, hammers and hints fly from.
class BaseDailyRewardItem : public engine::Component {
public:
    engine::Ref<engine::SceneObject> highlight;
    float doublePulseScale = 1.35f;
    float pulseUpTime = 0.2f;
    float pulseDownTime = 0.2f;
    DailyRewardItemState ItemState = DailyRewardItemState::None;

    virtual engine::Transform* HardCurrencyRefTransform() const = 0;
    virtual engine::Transform* TownCurrencyRefTransform() const = 0;
    virtual engine::Transform* SolveCurrencyRefTransform() const = 0;
    virtual void UpdateRewards(const GameItem& reward) = 0;
    virtual void SetViewState(DailyRewardItemState state) { ItemState = state; }
    virtual engine::tween::Sequence AnimateViewState(DailyRewardItemState state);
    virtual engine::tween::Sequence AnimateDoubleReward() { return engine::tween::MakeSequence(*this); }

protected:
    engine::tween::Sequence Pulse(engine::Transform* target);
};

// A day of the first six: the icons of what it pays and one amount.
class NormalDailyRewardItem : public BaseDailyRewardItem {
public:
    engine::Ref<engine::SceneObject> coinIcon, hammerIcon, hintIcon, eraserIcon;
    engine::Ref<engine::ui::Text> amountText;
    engine::Ref<engine::SceneObject> check, lockMark;

    engine::Transform* HardCurrencyRefTransform() const override;
    engine::Transform* TownCurrencyRefTransform() const override;
    engine::Transform* SolveCurrencyRefTransform() const override;
    void UpdateRewards(const GameItem& reward) override;
    void SetViewState(DailyRewardItemState state) override;
    engine::tween::Sequence AnimateDoubleReward() override;

    static NormalDailyRewardItem& Build(engine::ui::ViewBuilder& b, int day);
};

// The seventh day: a gift box with its labels, and behind it a row per currency.
class SpecialDailyRewardItem : public BaseDailyRewardItem {
public:
    struct Row {
        engine::Ref<engine::SceneObject> root;
        engine::Ref<engine::SceneObject> icon;
        engine::Ref<engine::ui::Text> amount;
    };

    engine::Ref<engine::SceneObject> giftParent, gift;
    float giftRestX = -118;
    std::vector<engine::Ref<engine::ui::Text>> giftLabels;
    engine::Ref<engine::SceneObject> rewardParent;
    Row coinRow, hammerRow, hintRow, eraserRow;

    engine::Transform* HardCurrencyRefTransform() const override;
    engine::Transform* TownCurrencyRefTransform() const override;
    engine::Transform* SolveCurrencyRefTransform() const override;
    void UpdateRewards(const GameItem& reward) override;
    void SetViewState(DailyRewardItemState state) override;
    // Into ActiveCollectable from the closed gift, the gift opens.
    engine::tween::Sequence AnimateViewState(DailyRewardItemState state) override;
    engine::tween::Sequence AnimateDoubleReward() override;

    static SpecialDailyRewardItem& Build(engine::ui::ViewBuilder& b, int day);
};

}  // namespace kinloom
