#include "level/board/PersonSlotBadgeModel.h"

#include "engine/render/SpriteRenderer.h"
#include "game/GameItem.h"
#include "level/board/ItemFades.h"

namespace kinloom {

namespace tw = engine::tween;

void PersonSlotBadgeModel::SetPuttableView(bool isPuttable) {
    PersonSlotDefModel::SetPuttableView(isPuttable);
    if (auto* r = _badgeRenderer.Get()) r->SetEnabled(isPuttable);
}

tw::Tween PersonSlotBadgeModel::WithBadgeFade(tw::Tween look, float alpha, float duration) {
    tw::Sequence seq = tw::MakeSequence(*this);
    seq.Append(look);
    ItemFades::JoinFade(seq, _badgeRenderer, alpha, duration);
    return seq;
}

tw::Tween PersonSlotBadgeModel::AnimateStateActiveEnabled(float duration) {
    return WithBadgeFade(PersonSlotDefModel::AnimateStateActiveEnabled(duration), 1, duration);
}

tw::Tween PersonSlotBadgeModel::AnimateStateActiveDisabled(float duration) {
    return WithBadgeFade(PersonSlotDefModel::AnimateStateActiveDisabled(duration), 0, duration);
}

tw::Tween PersonSlotBadgeModel::AnimateStateInactive(float duration) {
    return WithBadgeFade(PersonSlotDefModel::AnimateStateInactive(duration), 0, duration);
}

tw::Tween PersonSlotBadgeModel::AnimateSlotCorrect() {
    return WithBadgeFade(PersonSlotDefModel::AnimateSlotCorrect(), 0, _correctDuration);
}

std::shared_ptr<GameItem> PersonSlotBadgeModel::GetReward() {
    auto reward = std::make_shared<GameItem>();
    reward->SetEventCurrency(_rewardCount);
    return reward;
}

}  // namespace kinloom
