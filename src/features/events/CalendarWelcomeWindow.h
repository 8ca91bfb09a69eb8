/*
 * Declares two calendar views that a caller can drive through the same IEventWindow calls. The
 * welcome window keeps the event and the hide callback as state, since they are needed after the
 * calls that deliver them. The curtain is also a ScreenTransition, so it has both the window calls
 * and a pair of show and hide calls that are either immediate or animated.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "features/events/IEventWindow.h"
#include "features/events/LocalizationTextEntry.h"
#include "foundation/ui/transitions/ScreenTransition.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Registry;
class SceneObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

// Declaring the name is enough here, because the header only holds Ref handles to it; code that
// uses its members needs the full type.
class Localizable;

// Greets the player when the calendar event begins: its title, its texts and the time it has left.
class CalendarWelcomeWindow : public engine::Component, public IEventWindow {
public:
    engine::Ref<engine::ui::Text> _titleText, _timerText;
    std::vector<engine::Ref<engine::ui::Image>> _eventArt;
    std::vector<LocalizationTextEntry> _textEntries;
    engine::Ref<engine::ui::Button> _actionButton;
    std::vector<engine::Ref<Localizable>> _localizables;

    engine::Task<> SetWindow(std::shared_ptr<config::LiveGameEvent> gameEvent) override;
    void OpenWindow(std::function<void()> onHide) override;
    bool IsActive() const override;
    void SetActive(bool state);
    void OnClose();

    static CalendarWelcomeWindow& BuildInto(engine::SceneObject& root);

protected:
    void Start() override;
    void Update() override;

private:
    void SetTimer();

    std::function<void()> _hideCallback;
    // Shared ownership keeps the event alive while the window holds it, even if the list it came
    // from is rebuilt.
    std::shared_ptr<config::LiveGameEvent> _event;
    // No count of seconds from zero up equals -1, so the first such value always differs from it.
    int64_t _lastSecond = -1;
};

// The calendar's curtain between screens: two panels slide in from the edges and out again.
class CalendarScreenTransition : public ScreenTransition, public IEventWindow {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _leftPanel, _rightPanel;
    // The two start positions mirror each other around zero, so a change to one normally needs the
    // same change to the other.
    float _leftStartX = -480;
    float _rightStartX = 480;
    float _showDuration = 0.35f;
    float _showDelay = 0.08f;
    float _hidePreDelay = 0.2f;
    float _hideDuration = 0.5f;
    std::vector<engine::Ref<engine::ui::Image>> _eventArt;

    engine::Task<> SetWindow(std::shared_ptr<config::LiveGameEvent> gameEvent) override;
    void OpenWindow(std::function<void()> onHide) override;
    // A curtain never counts as a window showing.
    bool IsActive() const override { return false; }

    void ImmediateShow() override;
    engine::tween::Tween AnimateShow() override;
    engine::tween::Tween AnimateHide() override;
    void ImmediateHide() override;

    static CalendarScreenTransition& BuildInto(engine::SceneObject& root);

private:
    void PlacePanels(float left, float right);
    engine::tween::Tween _running;
};

}  // namespace kinloom
