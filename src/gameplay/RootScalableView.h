#pragma once
#include "engine/Component.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/TweenSlot.h"

namespace kinloom {

// A header piece that scales away when a level ends and back when the next starts. A show during a hide
// scales up from where the hide stopped.
class RootScalableView : public engine::Component {
public:
    float _showDuration = 0.3f;
    float _hideDuration = 0.3f;
    engine::tween::Tween AnimateShow();
    engine::tween::Tween AnimateHide();
    void ImmediateShow();
    void ImmediateHide();

private:
    TweenSlot _tween;
};

}  // namespace kinloom
