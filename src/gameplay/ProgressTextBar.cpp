/*
 * Drives a fill image and its label separately: the fill jumps or tweens through one slot, while
 * the text changes at once.
 */
#include "gameplay/ProgressTextBar.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/FadeTweens.h"

namespace kinloom {

void ProgressTextBar::ImmediateFillBar(float pct) {
    // A fill still running would overwrite the amount set here.
    _tween.Stop();
    if (auto* image = _fillImage.Get()) image->SetFillAmount(std::clamp(pct, 0.f, 1.f));
}

engine::tween::Tween ProgressTextBar::AnimateFillBar(float pct) {
    pct = std::clamp(pct, 0.f, 1.f);
    auto* image = _fillImage.Get();
    if (!image) return {};
    // The time follows the distance from the fill as it stands now, even in mid-tween. With the
    // defaults, 0.1 to 0.2 takes 0.1 s, while 0.2 to 0.8 would take 0.6 s and is cut to 0.3 s.
    const float duration = std::min(std::abs(pct - Fill()) / _barFillSpeed, _maxBarFillDuration);
    return _tween.Replace(FadeTweens::ImageFill(*this, *image, pct, duration));
}

void ProgressTextBar::SetBarText(std::string text) {
    if (auto* t = _text.Get()) t->SetText(std::move(text));
}

float ProgressTextBar::Fill() const { return _fillImage ? _fillImage->GetFillAmount() : 0; }

std::string ProgressTextBar::Text() const { return _text ? _text->GetText() : std::string(); }

}  // namespace kinloom
