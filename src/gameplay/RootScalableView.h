#pragma once
#include "engine/Component.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/TweenSlot.h"

namespace kinloom {

// A header piece that scales in and out.
class RootScalableView : public engine::Component {
public:
    float _duration = 0.3f;
    engine::tween::Tween AnimateShow();
    engine::tween::Tween AnimateHide();
    void ImmediateShow();

private:
    TweenSlot _tween;
};

}  // namespace kinloom
