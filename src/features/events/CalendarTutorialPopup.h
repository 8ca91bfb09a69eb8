/*
 * Declares a popup whose references are filled by BuildInto and whose timings are plain fields
 * that the sequences read each time they start. Changing a timing therefore affects the next show
 * or hide, not one already playing.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "features/events/IEventWindow.h"
#include "features/events/LocalizationTextEntry.h"

namespace engine {
class Animator;
class CanvasGroup;
class RectTransform;
class Registry;
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class AddressableSprite;
class Localizable;

// How the event town works: a card that scales in, then grows to its full height; closed by its button.
class CalendarTutorialPopup : public engine::Component, public IEventWindow {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _popupRectTransform;
    engine::Ref<engine::Animator> _animator;
    // Idle is played as a show begins, Show once the card has grown.
    std::string _animIdleStateName = "Idle";
    std::string _animShowStateName = "Show";
    engine::Ref<engine::ui::Button> _closeButton;
    std::vector<engine::Ref<AddressableSprite>> eventVisuals;
    std::vector<LocalizationTextEntry> eventLocalization;
    std::vector<engine::Ref<Localizable>> _localizables;
    // Raised only by the close button, after its hide sequence; calling AnimateHide or
    // ImmediateHide directly does not raise it.
    engine::Callback<> CloseCallback;

    float _scaleShowDuration = 0.5f;
    // Above 1, so the card starts too large and shrinks into place.
    float _showInitScale = 2.5f;
    float _popupFromHeight = 215;
    // Also the height BuildInto lays the card out with, so its children's positions depend on it.
    float _popupToHeight = 700;
    float _popupHeightDelay = 0.07f;
    float _popupHeightDuration = 0.6f;
    // Passed to the OutBack ease as its overshoot: a larger value swings further past the full
    // height.
    float _popupHeightEaseMult = 1.2f;
    float _hideDuration = 0.45f;

    engine::Task<> SetWindow(std::shared_ptr<config::LiveGameEvent> gameEvent) override;
    // The hide callback is not kept.
    void OpenWindow(std::function<void()> onHide) override;
    bool IsActive() const override;

    engine::tween::Sequence AnimateShow();
    engine::tween::Sequence AnimateHide();
    void ImmediateHide();
    void SetActive(bool value);
    void Localize();

    static void Register(engine::Registry& registry);
    static CalendarTutorialPopup& BuildInto(engine::SceneObject& root);

protected:
    void Start() override;

private:
    // The latest show or hide. A new one kills it first, so two never move the card at once.
    engine::tween::Sequence _tween;
    void SetPopupHeight(float height);
};

}  // namespace kinloom
