#pragma once
#include "engine/Math.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/ViewParts.h"

namespace kinloom {

// What the skin and story offers over a won level share: the panel's entrance, the action and close
// buttons popping in after it, the fade out that closes the window, and the texts localised on enable.
class IngameOfferWindow : public engine::Component, public PopupShowHideTimings {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _popupRectTransform;
    engine::Ref<engine::ui::Button> _actionButton;
    engine::Ref<engine::ui::Button> _closeButton;
    std::vector<engine::Ref<Localizable>> _localizables;

    float _buttonShowDelay = 0.5f;
    float _buttonShowDuration = 0.4f;
    float _closeButtonShowDelay = 0.55f;

    // Switches the window on; the panel comes in, then the action button and, later, the close button.
    engine::tween::Sequence AnimateShow();
    // Input off, fade out, then the window switches off (which ends a flow's wait on it).
    engine::tween::Sequence AnimateHide();
    // Invisible and inert at once; the object stays active.
    void ImmediateHide();
    void Localize();
    // Active in the hierarchy: shown, or still fading.
    bool IsOpen() const;

protected:
    void Awake() override;
    virtual void OnActionButtonClicked() = 0;
    void OnCloseButtonClicked() { AnimateHide(); }
    // The window's look: backdrop, card, an icon place, the buttons; binds the shared fields.
    static void BuildFrame(engine::ui::ViewBuilder& b, IngameOfferWindow& view);

    LocalizerService* localizer_ = nullptr;
};

}  // namespace kinloom
