#pragma once
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

// The lobby button of the Mother's Day offer: scales in and out, counts down to the offer's end (an epoch of
// the device's local time) and raises ActionCallback when tapped. Nothing places it at the moment.
class MothersDayButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> timerText;
    float _showDuration = 0.3f;
    float _hideDuration = 0.3f;
    std::function<void()> ActionCallback;

    bool IsShown() const { return _isShown; }
    bool HasEnded() const { return hasEnded; }

    engine::tween::Tween AnimateShow();
    engine::tween::Tween AnimateHide();
    void ImmediateHide();
    void SetActive(bool state);
    void SetUp(int64_t endsIn);
    void SetTimer();
    void OnButtonClicked();

    // A chip with the gift and the timer below it, for a 720x1280 screen.
    static MothersDayButton& BuildInto(engine::SceneObject& root);

protected:
    void Start() override;
    void Update() override;

private:
    bool hasEnded = false;
    int64_t endTime = 0;
    int64_t lastSecond = -1;
    bool _isShown = false;
};

}  // namespace kinloom
