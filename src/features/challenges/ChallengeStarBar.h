#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/TweenSlot.h"

namespace engine {
class RectTransform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

// The star milestones' progress bar with its gift: it shows a count within the bounds of one milestone.
class ChallengeStarBar : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _barRectTransform;
    float _fullBarWidth = 396;
    // Share of the bar filled per second when no duration is given.
    float _barFilPctSpeed = 2;
    engine::Ref<engine::ui::Text> _starText;
    std::string _starFormat = "{0}/{1}";
    engine::Ref<engine::RectTransform> _giftRectTransform;
    engine::Ref<engine::ui::Image> _giftImage;

    void SetBounds(int lower, int upper);
    void SetLowerBound(int lower) { _lowerBound = lower; }
    void SetUpperBound(int upper) { _upperBound = upper; }
    void SetBarText(int ownCount) { SetBarText(ownCount, _upperBound); }
    void SetBarText(int ownCount, int maxCount);
    void SetGiftActive(bool value);
    // Stops a running fill and shows the value at once.
    void UpdateBarImmediate(float value);
    // Stops a running fill and starts a linear one from the count shown to `value`.
    engine::tween::Tween AnimateBar(int value, std::optional<float> overrideDuration = std::nullopt);
    // (value - lower) / (upper - lower), clamped to 0 .. 1; 1 for an empty range.
    float GetBarPct(float value) const;

    engine::ui::Image* GiftImage() const { return _giftImage.Get(); }
    int CurrentBarValue() const { return _currentBarValue; }
    int LowerBound() const { return _lowerBound; }
    int UpperBound() const { return _upperBound; }
    bool IsAnimating() const { return _barTween.IsActive(); }

private:
    void ShowValue(float value);

    int _lowerBound = 0;
    int _upperBound = 0;
    int _currentBarValue = 0;
    TweenSlot _barTween;
};

}  // namespace kinloom
