#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/TweenSlot.h"

namespace engine {
class RectTransform;
namespace ui {
class Text;
}
}  // namespace engine

namespace kinloom {

// The coin counter of the configuration-driven shop header: counts to a new number by whole steps and
// twitches its icon.
class CoinHeaderView : public engine::Component {
public:
    engine::Ref<engine::ui::Text> coinAmount;
    engine::Ref<engine::RectTransform> iconTransform;
    float _twitchScale = 1.18f;
    float _twitchDuration = 0.1f;
    float _defValueDuration = 0.45f;

    engine::RectTransform* IconRectTransform() const { return iconTransform.Get(); }
    // From the number shown now (a running count stops where it is); `duration` defaults to _defValueDuration.
    engine::tween::Tween AnimateValue(int toValue, std::optional<float> duration = std::nullopt);
    void UpdateValue(int value);
    void ImmediateValue(int value);
    // Up and back, each half _twitchDuration (sine-in).
    engine::tween::Tween AnimateTwitch();
    int CurrentValue() const { return _currentValue; }

private:
    TweenSlot _valueTween;
    int _currentValue = 0;
};

}  // namespace kinloom
