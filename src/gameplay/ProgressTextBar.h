#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace kinloom {

// A filled bar with a text on it ("3 / 10").
class ProgressTextBar : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _fillImage;
    engine::Ref<engine::ui::Text> _text;
    float _fillDuration = 0.3f;

    void SetFill(float fraction);
    engine::tween::Tween AnimateFill(float fraction);
    void SetText(std::string text);
    float Fill() const;
    std::string Text() const;
};

}  // namespace kinloom
