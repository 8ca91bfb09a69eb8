/*
 * Covers the screen by moving one image's alpha between 0 and 1. Each show or hide goes through
 * Begin first, which stops the running fade and switches the state and input, and then sets the
 * alpha or starts a new fade.
 */
#include "foundation/ui/transitions/BasicScreenTransition.h"

#include "engine/ui/Image.h"
#include "foundation/ui/FadeTweens.h"

namespace kinloom {

namespace tw = engine::tween;

// Input follows at once, so a hide lets taps through even while a show still covers the screen.
void BasicScreenTransition::Begin(bool show) {
    SetIsShow(show);
    // Without this stop, a running fade would go on writing its own alpha over an immediate show
    // or hide.
    _showHideTween.Stop();
    if (auto* image = _image.Get()) image->SetRaycastTarget(show);
}

void BasicScreenTransition::SetOpacity(float alpha) {
    if (auto* image = _image.Get()) image->SetColor(image->GetColor().WithAlpha(alpha));
}

tw::Tween BasicScreenTransition::Fade(float alpha, float duration, float postDelay) {
    auto sequence = tw::MakeSequence(*this);
    // Without an image the sequence still holds the delay, so callers get a tween to wait for
    // either way.
    if (auto* image = _image.Get()) sequence.Append(FadeTweens::GraphicAlpha(*image, alpha, duration));
    if (postDelay > 0) sequence.AppendInterval(postDelay);
    return _showHideTween.Replace<tw::Tween>(sequence);
}

void BasicScreenTransition::ImmediateShow() {
    Begin(true);
    SetOpacity(1);
}

tw::Tween BasicScreenTransition::AnimateShow() {
    Begin(true);
    return Fade(1, _showDuration, _showPostDelay);
}

tw::Tween BasicScreenTransition::AnimateHide() {
    Begin(false);
    return Fade(0, _hideDuration, 0);
}

void BasicScreenTransition::ImmediateHide() {
    Begin(false);
    SetOpacity(0);
}

}  // namespace kinloom
