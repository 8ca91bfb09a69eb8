/*
 * Displays a currency amount and animates its number, opacity and icon. Fades and counts each keep
 * one tween, which is killed before another starts or a value is set at once, so two never write
 * to the same target. Every number goes through ShowNumber, which records what is shown.
 */
#include "game/CurrencyView.h"

#include <cmath>

#include "engine/RectTransform.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

namespace tween = engine::tween;

void CurrencyView::AddClickListener(std::function<void()> listener) {
    if (auto* button = addCurrencyButton.Get()) button->onClick.Add(*this, std::move(listener));
}

tween::Tween CurrencyView::Fade(float alpha, float duration) {
    _showHideTween.Kill();
    engine::Ref<engine::CanvasGroup> group = _canvasGroup;
    // The fade starts from the present alpha: a show that interrupts a hide at 0.4 runs from 0.4
    // to 1.
    _showHideTween = tween::To<float>(
                         *this, [group] { return group ? group->GetAlpha() : 0.0f; },
                         [group](float a) {
                             if (group) group->SetAlpha(a);
                         },
                         alpha, duration)
                         .SetEase(tween::Ease::Linear);
    return _showHideTween;
}

tween::Tween CurrencyView::AnimateShow() { return Fade(1, _showDuration); }

tween::Tween CurrencyView::AnimateHide() { return Fade(0, _hideDuration); }

void CurrencyView::ImmediateHide() {
    _showHideTween.Kill();
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(0);
}

tween::Tween CurrencyView::AnimateValue(int toValue, std::optional<float> duration) {
    _valueTween.Kill();
    // A count starts from the last number shown: stopped at 40 on its way to 100, a new target of
    // 10 counts down from 40.
    _valueTween = tween::To<float>(
        *this, [this] { return static_cast<float>(_currentValue); },
        [this](float v) { ShowNumber(static_cast<int>(std::lround(v))); }, static_cast<float>(toValue),
        duration.value_or(_defValueDuration));
    return _valueTween;
}

void CurrencyView::ImmediateValue(int value) {
    _valueTween.Kill();
    ShowNumber(value);
}

// Unlike the fade and the count, this sequence is not kept; without an icon it is empty.
tween::Tween CurrencyView::AnimateTwitch() {
    auto sequence = tween::MakeSequence(*this);
    if (auto* icon = _iconRectTransform.Get()) {
        sequence.Append(tween::Scale(*icon, _twitchScale, _twitchDuration))
            .Append(tween::Scale(*icon, 1.0f, 0.1f).SetEase(tween::Ease::InSine));
    }
    return sequence;
}

void CurrencyView::ShowNumber(int value) {
    // Recorded even without a text, so the next count has its starting point.
    _currentValue = value;
    if (auto* text = _currencyText.Get())
        text->SetText(_useFormatting ? IntExtension::FormatNumber(value, ".") : std::to_string(value));
}

}  // namespace kinloom
