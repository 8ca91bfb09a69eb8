#pragma once
#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

// The animated counter of a currency in headers, popups and result screens: it fades in and out, counts to
// a new number and twitches its icon as flying rewards land. At most one fade and one count run at a time;
// starting another of the same kind kills the first, so the number and the alpha never fight.
class CurrencyView : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _iconRectTransform;
    engine::Ref<engine::ui::Text> _currencyText;
    engine::Ref<engine::ui::Button> addCurrencyButton;

    float _twitchScale = 1.18f;
    float _twitchDuration = 0.1f;
    float _showDuration = 0.35f;
    float _hideDuration = 0.35f;
    float _defValueDuration = 0.45f;
    bool _useFormatting = true;

    // The icon, where flying rewards aim.
    engine::Ref<engine::RectTransform> IconRectTransform() const { return _iconRectTransform; }
    // The plus button's click (opening the shop, say); the listener lives as long as this view.
    void AddClickListener(std::function<void()> listener);

    engine::tween::Tween AnimateShow();
    engine::tween::Tween AnimateHide();
    void ImmediateHide();
    // Counts from the number shown when the count begins; `duration` defaults to _defValueDuration.
    engine::tween::Tween AnimateValue(int toValue, std::optional<float> duration = std::nullopt);
    void ImmediateValue(int value);
    // Up to _twitchScale over _twitchDuration, then back over 0.1 s.
    engine::tween::Tween AnimateTwitch();

    int CurrentValue() const { return _currentValue; }

private:
    engine::tween::Tween Fade(float alpha, float duration);
    void ShowNumber(int value);

    engine::tween::Tween _showHideTween;
    engine::tween::Tween _valueTween;
    int _currentValue = 0;
};

}  // namespace kinloom
