#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/PopupLook.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace kinloom {

// What the old shop popups share: a group that fades and gates input, and a body that moves and scales in
// with out-back easing, over the timings their scenes set.
class ShopEntrancePopup : public engine::Component, public PopupShowHideTimings {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _popupRectTransform;

protected:
    // Each stops the show or hide still running. The body is placed at _popupFromPos with scale 0; then input
    // on, the fade in, and with it the move to _popupToPos and the growth to 1.
    engine::tween::Sequence Enter();
    // Input off, then the fade out.
    engine::tween::Sequence Exit();
    void HideNow();

private:
    engine::tween::Sequence _showHideTween;
};

}  // namespace kinloom
