#pragma once
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Component;
}

namespace kinloom {

class TownPerson;

// A temporary card flies onto a card of the bar, its border fading out (and its scale going to 1 when asked);
// then the temporary card is destroyed and the bar card shows. Either card gone: the other is settled at once.
engine::tween::Tween FlyCardOnto(engine::Component& owner, engine::Ref<TownPerson> card, engine::Ref<TownPerson> target,
                                 float duration, bool scaleToOne);

}  // namespace kinloom
