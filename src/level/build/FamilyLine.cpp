/*
 * Sizes, colours and fades a single sprite, doing nothing when the sprite is unset. Alpha belongs
 * to the sublevel state, so the colour setter leaves it alone.
 */
#include "level/build/FamilyLine.h"

#include "engine/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "level/board/ItemFades.h"

namespace kinloom {

namespace tw = engine::tween;

void FamilyLine::SetWidth(float width) {
    if (auto* r = _spriteRenderer.Get()) r->SetSize({width, r->GetSize().y});
}

void FamilyLine::SetHeight(float height) {
    if (auto* r = _spriteRenderer.Get()) r->SetSize({r->GetSize().x, height});
}

void FamilyLine::SetSize(engine::Vec2 size) {
    if (auto* r = _spriteRenderer.Get()) r->SetSize(size);
}

void FamilyLine::SetColorRGB(engine::Color color) {
    if (auto* r = _spriteRenderer.Get()) r->SetColor(color.WithAlpha(r->GetColor().a));
}

float FamilyLine::StateAlpha(SublevelItemState state) const {
    // With the default dim value this gives 1 for enabled, 0.3 for disabled and 0 for any other
    // state.
    return state == SublevelItemState::ActiveEnabled ? 1 : state == SublevelItemState::ActiveDisabled ? _disableAlpha : 0;
}

engine::Bounds FamilyLine::GetBounds() const {
    auto* r = _spriteRenderer.Get();
    return r ? engine::Bounds(r->GetBounds()) : engine::Bounds{};
}

tw::Tween FamilyLine::AnimateToSublevelItemState(SublevelItemState state, float duration) {
    // The lambda holds duration by reference, so it has to run before this method returns. It
    // fades by the state handed to it, not the one requested.
    return AnimateState(*this, state, [&](tw::Sequence& seq, SublevelItemState s) {
        ItemFades::JoinFade(seq, _spriteRenderer, StateAlpha(s), duration);
    });
}

}  // namespace kinloom
