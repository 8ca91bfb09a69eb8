/*
 * Shows a coin number and animates changes to it. Both the animated and the immediate path write
 * through UpdateValue, which keeps _currentValue equal to the number last shown, so a new count
 * can start from there.
 */
#include "foundation/ui/rewards/CoinHeaderView.h"

#include <cmath>

#include "engine/RectTransform.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Text.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

namespace tw = engine::tween;

tw::Tween CoinHeaderView::AnimateValue(int toValue, std::optional<float> duration) {
    _valueTween.Stop();
    // Each step rounds to the nearest whole coin, so 41.6 shows as 42.
    auto count = tw::Value<float>(*this, static_cast<float>(_currentValue), static_cast<float>(toValue),
                                  duration.value_or(_defValueDuration),
                                  [this](float v) { UpdateValue(static_cast<int>(std::lround(v))); });
    return _valueTween.Replace(count);
}

void CoinHeaderView::UpdateValue(int value) {
    _currentValue = value;
    if (auto* text = coinAmount.Get()) text->SetText(IntExtension::FormatNumber(value, "."));
}

void CoinHeaderView::ImmediateValue(int value) {
    // A count still running would overwrite the new value on its next step.
    _valueTween.Stop();
    UpdateValue(value);
}

tw::Tween CoinHeaderView::AnimateTwitch() {
    auto sequence = tw::MakeSequence(*this);
    if (auto* icon = iconTransform.Get()) {
        sequence.Append(tw::Scale(*icon, _twitchScale, _twitchDuration).SetEase(tw::Ease::InSine))
            .Append(tw::Scale(*icon, 1.f, _twitchDuration).SetEase(tw::Ease::InSine));
    }
    // Without an icon the sequence is returned empty, so callers can still chain it.
    return sequence;
}

}  // namespace kinloom
