/*
 * Fades the cursor's image through one tween slot, which the timed and the immediate fade share.
 */
#include "foundation/ui/FingerCursor.h"

#include "foundation/ui/FadeTweens.h"

namespace kinloom {

engine::tween::Tween FingerCursor::AnimateFade(float value, std::optional<float> duration) {
    auto* image = _image.Get();
    if (!image) return {};
    return _tween.Replace(FadeTweens::GraphicAlpha(*image, value, duration.value_or(_fadeDefDuration)).SetOwner(*this));
}

void FingerCursor::ImmediateFade(float value) {
    // Stopped first, or the running fade would overwrite this alpha at its next step.
    _tween.Stop();
    if (auto* image = _image.Get()) image->SetColor(image->GetColor().WithAlpha(value));
}

}  // namespace kinloom
