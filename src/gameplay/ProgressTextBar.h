#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/TweenSlot.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace kinloom {

// A filled bar with a text on it ("3 / 10"): how many slots of the level are filled. Small changes fill
// quickly, large ones no slower than the cap.
class ProgressTextBar : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _fillImage;
    engine::Ref<engine::ui::Text> _text;
    float _barFillSpeed = 1;
    float _maxBarFillDuration = 0.3f;

    // Clamped to 0..1.
    engine::tween::Tween AnimateFillBar(float pct);
    void ImmediateFillBar(float pct);
    void SetBarText(std::string text);
    float Fill() const;
    std::string Text() const;

private:
    TweenSlot _tween;
};

}  // namespace kinloom
