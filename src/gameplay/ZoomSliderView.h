#pragma once
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
class Slider;
}  // namespace engine::ui

namespace kinloom {

// The zoom slider at the side of the board (0 far, 1 close) with its zoom-in and zoom-out buttons.
class ZoomSliderView : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> _slider;
    engine::Ref<engine::ui::Button> _zoomInButton;
    engine::Ref<engine::ui::Button> _zoomOutButton;
    float _buttonStep = 0.25f;

    engine::Callback<float> ValueChangedCallback;

    float Value() const;
    void SetValueWithoutNotify(float value);
    void SetInteractable(bool on);
    bool IsInteractable() const { return _interactable; }
    void SetVisible(bool visible);
    bool IsVisible() const;

protected:
    void Awake() override;

private:
    void Step(float delta);
    bool _interactable = true;
};

}  // namespace kinloom
