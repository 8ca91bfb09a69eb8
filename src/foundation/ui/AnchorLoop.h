#pragma once
#include <initializer_list>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/tween/Tween.h"

namespace kinloom {

// The endless anchored moves of the pointing arrows and jumping hints.
class AnchorLoop {
public:
    struct Leg {
        engine::Vec2 to;
        float duration;
        engine::tween::Ease ease;
    };
    // Puts the rect at `from` now, then loops forever, owned by `owner`: back at `from` when
    // `snapEachLoop`, each leg in order, then a pause of `postDelay`.
    static engine::tween::Sequence Build(engine::Component& owner, engine::RectTransform& rect, engine::Vec2 from,
                                         bool snapEachLoop, std::initializer_list<Leg> legs, float postDelay);
};

}  // namespace kinloom
