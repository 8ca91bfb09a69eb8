#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}

namespace kinloom {

class ScaleTweener;

// The level clock's text; in its danger look it turns red and pulses.
class CountdownTimer : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _timeText;
    engine::Ref<ScaleTweener> _scaleTweener;
    engine::Color _safeTextColor = engine::Color::White();
    engine::Color _dangerTextColor{1, 0, 0, 1};

    // "m:ss"; "-" below zero.
    void SetTime(int seconds);
    void SetDangerViewActive(bool isDanger);
};

}  // namespace kinloom
