/*
 * Draws a star count as a bar width and a text within the current bounds. Immediate updates and
 * every step of a fill both go through ShowValue, which keeps the width, the text and the stored
 * count together. New bounds redraw nothing by themselves; they count from the next value shown.
 */
#include "features/challenges/ChallengeStarBar.h"

#include <algorithm>

#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kinloom {

void ChallengeStarBar::SetBounds(int lower, int upper) {
    _lowerBound = lower;
    _upperBound = upper;
}

void ChallengeStarBar::SetBarText(int ownCount, int maxCount) {
    if (auto* t = _starText.Get()) t->SetText(engine::Format(_starFormat, ownCount, maxCount));
}

void ChallengeStarBar::SetGiftActive(bool value) {
    if (auto* gift = _giftRectTransform.Get()) gift->GetSceneObject().SetActive(value);
}

float ChallengeStarBar::GetBarPct(float value) const {
    // An empty range (no milestones) is full rather than a division by zero.
    if (_upperBound <= _lowerBound) return 1;
    return std::clamp((value - static_cast<float>(_lowerBound)) / static_cast<float>(_upperBound - _lowerBound), 0.f, 1.f);
}

void ChallengeStarBar::ShowValue(float value) {
    // The cast truncates, so the small addition keeps a float just under a whole number from
    // losing one: 4.995 shows 5, not 4.
    _currentBarValue = static_cast<int>(value + 0.01f);
    if (auto* bar = _barRectTransform.Get()) bar->SetSizeDelta({_fullBarWidth * GetBarPct(value), bar->GetSizeDelta().y});
    // Stars past the milestone wait for its gift: "5/5" until it is claimed, never "7/5".
    SetBarText(_upperBound > _lowerBound ? std::min(_currentBarValue, _upperBound) : _currentBarValue);
}

void ChallengeStarBar::UpdateBarImmediate(float value) {
    _barTween.Stop();
    ShowValue(value);
}

engine::tween::Tween ChallengeStarBar::AnimateBar(int value, std::optional<float> overrideDuration) {
    _barTween.Stop();
    const float target = static_cast<float>(value);
    // Time follows the share of the bar still to fill: bounds 0 to 10, from 2 to 7, is 0.5 / 2 =
    // 0.25 seconds. A target below the shown count gives 0.
    const float duration = overrideDuration ? *overrideDuration
                                            : std::max(0.f, GetBarPct(target) - GetBarPct(static_cast<float>(_currentBarValue))) / _barFilPctSpeed;
    auto tween = engine::tween::Value<float>(*this, static_cast<float>(_currentBarValue), target, duration, [this](float v) { ShowValue(v); });
    tween.SetEase(engine::tween::Ease::Linear);
    // Held in the slot so that the next update can stop this fill before drawing its own value.
    return _barTween.Replace(tween);
}

}  // namespace kinloom
