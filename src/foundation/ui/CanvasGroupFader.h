#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/TweenSlot.h"

namespace kinloom {

// Fades a UI group in, out, or in and out again after a while; linear.
class CanvasGroupFader : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _showDuration = 0.3f;
    float _showIdleDuration = 2.f;
    float _hideDuration = 0.3f;

    engine::tween::Tween AnimateShow();
    engine::tween::Tween AnimateHide();
    engine::tween::Tween AnimateShowHide();

private:
    TweenSlot _tween;
};

}  // namespace kinloom
