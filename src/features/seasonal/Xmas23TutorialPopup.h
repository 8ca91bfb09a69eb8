/*
 * Declares the tutorial overlay, whose public references are filled by the layout code and whose
 * show and hide share one stored sequence.
 */
#pragma once
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/PopupLook.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace kinloom {

class Localizable;

// The snowman builder's one-time explanation. Its close hides it, then reports.
class Xmas23TutorialPopup : public engine::Component, public PopupShowHideTimings {
public:
    // Also the source of IsShown, which reads its interactable flag; without a group the popup
    // counts as not shown.
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _popupRectTransform;
    engine::Ref<engine::ui::Button> _closeButton;
    std::vector<engine::Ref<Localizable>> _localizables;

    engine::Callback<> CloseCallback;

    // Sets the inherited entrance target to {0, 0}, the card's resting place at the centre.
    Xmas23TutorialPopup() { _popupToPos = {0, 0}; }

    engine::tween::Sequence AnimateShow();
    engine::tween::Sequence AnimateHide();
    void ImmediateHide();
    void Localize();
    bool IsShown() const;

protected:
    void Awake() override;
    // Stops a running animation so that it does not go on after the component is gone.
    void OnDestroy() override { _showHide.Kill(); }

private:
    engine::tween::Sequence Replace(engine::tween::Sequence s);

    engine::tween::Sequence _showHide;
};

}  // namespace kinloom
