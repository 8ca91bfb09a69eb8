#pragma once
#include "engine/Math.h"
#include "foundation/ui/ActionPopup.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

// An action popup of the old generation that comes in by the old popups' fade-move-scale entrance, then
// pops its two buttons in (the close button a little after the action button), and leaves by fading out.
// The panel is `_contentRectTransform`.
class EnteringActionPopup : public ActionPopup, public PopupEntranceTimings {
public:
    // Off: the buttons keep their look and the show ends with the panel.
    bool _hasButtonEntrance = true;
    float _buttonShowDelay = 0.5f;
    float _buttonShowDuration = 0.4f;
    float _closeButtonShowDelay = 0.55f;

    EnteringActionPopup() { _hideDuration = 0.45f; }

    engine::tween::Sequence AnimateShow() override;
    engine::tween::Sequence AnimateHide() override;

protected:
    // Between the panel's entrance and the buttons' (the skin offer lights its sparkle here).
    virtual void OnPanelShown(engine::tween::Sequence&) {}

private:
    // At most one show or hide runs: a new one stops the last where it is.
    engine::tween::Sequence Replace(engine::tween::Sequence s);
};

}  // namespace kinloom
