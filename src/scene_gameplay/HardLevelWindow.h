#pragma once
#include <optional>

#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "scene_gameplay/GameplayWindow.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace kinloom {

class CountdownTimer;

// The intro of a hard level: its time limit, and a button that closes it. The level waits until it is gone.
class HardLevelWindow : public GameplayWindow {
public:
    static constexpr const char* kKey = "HardLevelWindow";

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<CountdownTimer> _timer;
    engine::Ref<engine::ui::Button> _button;
    float _defShowDuration = 0.4f;
    float _defHideDuration = 0.3f;

    CountdownTimer* Timer() const { return _timer.Get(); }
    engine::tween::Sequence AnimateShow(int timeValue, std::optional<float> duration = std::nullopt);
    engine::tween::Sequence AnimateHide(std::optional<float> duration = std::nullopt);

    static void Build(engine::SceneObject& root);

protected:
    void Awake() override;
};

}  // namespace kinloom
