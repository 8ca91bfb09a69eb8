/*
 * Applies the start scale at once, so the target does not show at its final size during the delay
 * before the tween to 1.
 */
#include "liveops/PopupAppearZoomIn.h"

#include "engine/tween/Tween.h"
#include "engine/tween/Tweeners.h"

namespace kinloom {

void PopupAppearZoomIn::Animate(engine::Transform& target, std::function<void()> onCompleted) {
    target.SetLocalScale(_initialScale);
    auto tween = engine::tween::Scale(target, 1.f, _zoomTime).SetDelay(kDelay).SetEase(_ease);
    if (onCompleted) tween.OnComplete(*this, std::move(onCompleted));
}

}  // namespace kinloom
