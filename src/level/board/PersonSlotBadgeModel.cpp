/*
 * Fades four renderers, the inherited background and border plus two of its own, side by side in
 * one sequence. State changes use one shared fade in place of the parent's versions, while the
 * solve-icon switch and the correct animation call the parent first and add to it.
 */
#include "level/board/PersonSlotBadgeModel.h"

#include "engine/render/SpriteRenderer.h"
#include "game/GameItem.h"
#include "level/board/ItemFades.h"

namespace kinloom {

namespace tw = engine::tween;

tw::Tween PersonSlotBadgeModel::FadeAll(float alpha, float duration) {
    tw::Sequence seq = tw::MakeSequence(*this);
    for (const auto* r : {&_backgroundRenderer, &_borderRenderer, &_currencyRenderer, &_decorRenderer})
        ItemFades::JoinFade(seq, *r, alpha, duration);
    return seq;
}

tw::Tween PersonSlotBadgeModel::AnimateStateActiveEnabled(float duration) { return FadeAll(1, duration); }
tw::Tween PersonSlotBadgeModel::AnimateStateActiveDisabled(float duration) { return FadeAll(0, duration); }
tw::Tween PersonSlotBadgeModel::AnimateStateInactive(float duration) { return FadeAll(0, duration); }

void PersonSlotBadgeModel::SetSolveIconEnabled(bool value) {
    PersonSlotDefModel::SetSolveIconEnabled(value);
    // Just the currency icon swaps with the solve icon; the decoration is left as it is.
    if (auto* currency = _currencyRenderer.Get()) currency->SetEnabled(!value);
}

tw::Tween PersonSlotBadgeModel::AnimateSlotCorrect() {
    tw::Sequence seq = tw::MakeSequence(*this);
    // Without a border the parent returns an empty sequence, yet the two fades below are still
    // added.
    seq.Append(PersonSlotDefModel::AnimateSlotCorrect());
    ItemFades::JoinFade(seq, _currencyRenderer, 0, _correctDuration);
    ItemFades::JoinFade(seq, _decorRenderer, 0, _correctDuration);
    return seq;
}

std::shared_ptr<GameItem> PersonSlotBadgeModel::GetReward() {
    auto reward = std::make_shared<GameItem>();
    reward->SetEventCurrency(_rewardCount);
    return reward;
}

}  // namespace kinloom
