/*
 * Fades the four renderers of the festive slot together when its state changes, and extends the
 * base class's correct-placement animation with the two renderers that it does not cover. It also
 * swaps the candy for the solve icon and supplies the reward of one event currency.
 */
#include "features/seasonal/PersonSlotXmas23Model.h"

#include "engine/render/SpriteRenderer.h"
#include "game/GameItem.h"
#include "level/board/ItemFades.h"

namespace kinloom {

namespace tw = engine::tween;

tw::Tween PersonSlotXmas23Model::FadeAll(float alpha, float duration) {
    tw::Sequence seq = tw::MakeSequence(*this);
    // A renderer added to this look has to join this list, or it would stay visible when the slot
    // is disabled or inactive.
    for (const auto* r : {&_backgroundRenderer, &_borderRenderer, &_candyRenderer, &_decorRenderer})
        ItemFades::JoinFade(seq, *r, alpha, duration);
    return seq;
}

tw::Tween PersonSlotXmas23Model::AnimateStateActiveEnabled(float duration) { return FadeAll(1, duration); }
tw::Tween PersonSlotXmas23Model::AnimateStateActiveDisabled(float duration) { return FadeAll(0, duration); }
tw::Tween PersonSlotXmas23Model::AnimateStateInactive(float duration) { return FadeAll(0, duration); }

void PersonSlotXmas23Model::SetSolveIconEnabled(bool value) {
    PersonSlotDefModel::SetSolveIconEnabled(value);
    // The candy gives way to the solve icon, so the two are not shown together.
    if (auto* candy = _candyRenderer.Get()) candy->SetEnabled(!value);
}

tw::Tween PersonSlotXmas23Model::AnimateSlotCorrect() {
    // The normal look turns the border and fades it with the background; the candy cane and the decoration
    // fade with them.
    tw::Sequence seq = tw::MakeSequence(*this);
    seq.Append(PersonSlotDefModel::AnimateSlotCorrect());
    ItemFades::JoinFade(seq, _candyRenderer, 0, _correctDuration);
    ItemFades::JoinFade(seq, _decorRenderer, 0, _correctDuration);
    return seq;
}

std::shared_ptr<GameItem> PersonSlotXmas23Model::GetReward() {
    // Each call makes a new item, so a caller that changes its reward does not affect another's.
    auto reward = std::make_shared<GameItem>();
    reward->SetEventCurrency(1);
    return reward;
}

}  // namespace kinloom
