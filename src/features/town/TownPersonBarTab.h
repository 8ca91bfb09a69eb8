#pragma once
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Canvas;
class SceneObject;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class Localizable;
class TownPerson;

// One filter tab over the person bar: men, women, persons with a job, or everybody when no flag is set.
class TownPersonBarTab : public engine::Component {
public:
    engine::Ref<engine::Canvas> _contentCanvas;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Image> _bgImage;
    engine::Ref<engine::SceneObject> _bottomBar;
    std::vector<engine::Ref<Localizable>> _localizables;

    engine::Color _activeColor{1, 1, 1, 1};
    float _activeHeight = 50;
    int _activeSortingOrder = -5;
    engine::Color _inactiveColor{0.8f, 0.8f, 0.8f, 1};
    float _inactiveHeight = 42;
    int _inactiveSortingOrder = -15;

    bool isMale = false;
    bool isFemale = false;
    bool isOccupation = false;

    bool _useConfigColor = false;
    engine::Color _configPrimaryColor{1, 1, 1, 1};
    engine::Color _configSecondaryColor{1, 1, 1, 1};

    engine::Callback<TownPersonBarTab&, bool> TabActiveChangedCallback;
    engine::Callback<TownPersonBarTab&> ClickedCallback;

    bool IsTabActive() const { return _isTabActive; }
    void SetTabActive(bool isActive);
    engine::Color GetColor(bool isActive) const;
    // Switches the tab to the configured colours (the calendar event's bar).
    void SetConfigColor(engine::Color primary, engine::Color secondary);
    bool IsPersonValid(const TownPerson& card) const;
    void Localize();

protected:
    // The button is hooked once the tab's fields are set.
    void Start() override;

private:
    bool _isTabActive = false;
};

}  // namespace kinloom
