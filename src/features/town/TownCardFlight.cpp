/*
 * Builds the flight of a temporary card onto its place in the bar as one sequence whose last step
 * swaps the two cards. Nothing here hides the bar card first, so a caller that wants it unseen
 * during the flight does that beforehand.
 */
#include "features/town/TownCardFlight.h"

#include "engine/Component.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Image.h"
#include "features/town/TownPerson.h"
#include "foundation/ui/FadeTweens.h"

namespace kinloom {

engine::tween::Tween FlyCardOnto(engine::Component& owner, engine::Ref<TownPerson> card, engine::Ref<TownPerson> target,
                                 float duration, bool scaleToOne) {
    TownPerson* flying = card.Get();
    TownPerson* home = target.Get();
    if (!flying || !home) {
        if (flying) flying->DestroyPerson();
        if (home) home->SetCanvasGroupAlpha(1);
        return {};
    }
    engine::tween::Sequence flight = engine::tween::MakeSequence(owner);
    // The destination is read once, so a bar card that moves later is not followed.
    flight.Append(engine::tween::Move(flying->GetTransform(), home->GetTransform().GetPosition(), duration));
    if (scaleToOne) flight.Join(engine::tween::Scale(flying->GetTransform(), 1.f, duration));
    if (engine::ui::Image* border = flying->_border.Get()) flight.Join(FadeTweens::GraphicAlpha(*border, 0, duration));
    // Holds references, not the pointers above, because either card may be gone by landing.
    flight.AppendCallback(owner, [card, target] {
        if (TownPerson* c = card.Get()) c->DestroyPerson();
        if (TownPerson* t = target.Get()) t->SetCanvasGroupAlpha(1);
    });
    return flight;
}

}  // namespace kinloom
