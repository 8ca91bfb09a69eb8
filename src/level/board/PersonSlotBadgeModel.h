#pragma once
#include "level/board/PersonSlotDefModel.h"

namespace kinloom {

// The common ground of the festive event looks: the normal look with an event-currency icon and a decoration,
// fading together with the slot, paying event currency for a right placement. The currency icon gives way to
// the solve icon while that shows.
class PersonSlotBadgeModel : public PersonSlotDefModel {
public:
    engine::tween::Tween AnimateStateActiveEnabled(float duration) override;
    engine::tween::Tween AnimateStateActiveDisabled(float duration) override;
    engine::tween::Tween AnimateStateInactive(float duration) override;
    void SetSolveIconEnabled(bool value) override;
    // The normal look's correct animation, the currency icon and the decoration fading with it.
    engine::tween::Tween AnimateSlotCorrect() override;
    // A bag with _rewardCount of event currency.
    std::shared_ptr<GameItem> GetReward() override;

    engine::Ref<engine::SpriteRenderer> _currencyRenderer;
    engine::Ref<engine::SpriteRenderer> _decorRenderer;
    int _rewardCount = 1;

private:
    engine::tween::Tween FadeAll(float alpha, float duration);
};

}  // namespace kinloom
