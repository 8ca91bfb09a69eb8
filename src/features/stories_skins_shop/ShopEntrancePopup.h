#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace kinloom {

// What the old shop popups share: a group that fades and gates input, and a body that moves and scales in
// with out-back easing, over the timings their scenes set.
class ShopEntrancePopup : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _popupRectTransform;

    float _parentCanvasShowDuration = 0.3f;
    engine::Vec2 _popupFromPos{0, -150};
    engine::Vec2 _popupToPos{0, 20};
    float _popupMoveDuration = 0.7f;
    float _popupMoveEaseMult = 2;
    float _popupScaleUpDuration = 0.6f;
    float _popupScaleEaseMult = 2;
    float _hideDuration = 0.45f;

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
