#pragma once
#include "level/board/PersonSlotDefModel.h"

namespace kinloom {

// The normal look with a badge in the corner, paying event currency for a right placement: the common ground
// of the event looks.
class PersonSlotBadgeModel : public PersonSlotDefModel {
public:
    void SetPuttableView(bool isPuttable) override;
    engine::tween::Tween AnimateStateActiveEnabled(float duration) override;
    engine::tween::Tween AnimateStateActiveDisabled(float duration) override;
    engine::tween::Tween AnimateStateInactive(float duration) override;
    engine::tween::Tween AnimateSlotCorrect() override;
    // A bag with _rewardCount of event currency.
    std::shared_ptr<GameItem> GetReward() override;

    engine::Ref<engine::SpriteRenderer> _badgeRenderer;
    int _rewardCount = 1;

private:
    engine::tween::Tween WithBadgeFade(engine::tween::Tween look, float alpha, float duration);
};

}  // namespace kinloom
