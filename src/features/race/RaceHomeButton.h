#pragma once
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace kinloom {

// The race button of the old home screen; hidden until the home screen shows it.
class RaceHomeButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _button;
    engine::Callback<> ClickedCallback;

    bool IsShown() const { return _isShown; }
    void ImmediateHide();

protected:
    void Start() override;

private:
    bool _isShown = false;
};

}  // namespace kinloom
