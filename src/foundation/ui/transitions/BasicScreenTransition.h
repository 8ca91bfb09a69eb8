#pragma once
#include "engine/Ref.h"
#include "foundation/ui/TweenSlot.h"
#include "foundation/ui/transitions/ScreenTransition.h"

namespace engine::ui {
class Image;
}

namespace kinloom {

// Fades a full-screen image in and out; the image's colour stays, only its opacity moves. It catches input
// while it covers the screen.
class BasicScreenTransition : public ScreenTransition {
public:
    engine::Ref<engine::ui::Image> _image;
    float _showDuration = 0.25f;
    float _showPostDelay = 0.25f;
    float _hideDuration = 0.25f;

    void ImmediateShow() override;
    // The fade, then a pause before the show counts as finished.
    engine::tween::Tween AnimateShow() override;
    // From the opacity it has, so a hide that interrupts a show fades out from where the show stood.
    engine::tween::Tween AnimateHide() override;
    void ImmediateHide() override;

private:
    void Begin(bool show);
    void SetOpacity(float alpha);
    engine::tween::Tween Fade(float alpha, float duration, float postDelay);

    TweenSlot _showHideTween;
};

}  // namespace kinloom
