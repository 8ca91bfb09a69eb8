/*
 * Builds the show and hide sequences of a popup whose buttons come in after its panel. The show is
 * put together in playing order: panel, whatever OnPanelShown adds, a delay, then the buttons.
 */
#include "foundation/ui/EnteringActionPopup.h"

#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

namespace tw = engine::tween;

tw::Sequence EnteringActionPopup::Replace(tw::Sequence s) {
    if (_showHideTween.IsActive()) _showHideTween.Kill();
    _showHideTween = s;
    return s;
}

tw::Sequence EnteringActionPopup::AnimateShow() {
    // Killed before the buttons are reset, so that the old sequence can't go on scaling them.
    if (_showHideTween.IsActive()) _showHideTween.Kill();
    auto* action = _button.Get();
    auto* close = _closeButton.Get();
    if (_hasButtonEntrance)
        for (auto* b : {action, close})
            if (b) {
                b->SetInteractable(true);
                b->GetTransform().SetLocalScale(0.f);
            }
    tw::Sequence s = PopupLook::Enter(*this, _canvasGroup, _contentRectTransform.Get(),
                                      EntranceTimings());
    OnPanelShown(s);
    if (_hasButtonEntrance) {
        s.AppendInterval(_buttonShowDelay);
        // Without an action button a pause of the same length takes its place, which gives the
        // close button's Join a step to run beside.
        if (action) s.Append(tw::Scale(action->GetTransform(), 1, _buttonShowDuration).SetEase(tw::Ease::OutBack));
        else s.AppendInterval(_buttonShowDuration);
        // The delay counts from the start of the action button's step: by default 0.5 + 0.55, so
        // 1.05 seconds after the panel when OnPanelShown adds nothing.
        if (close)
            s.Join(tw::Scale(close->GetTransform(), 1, _buttonShowDuration).SetEase(tw::Ease::OutBack).SetDelay(_closeButtonShowDelay));
    }
    return Replace(s);
}

tw::Sequence EnteringActionPopup::AnimateHide() {
    // No tap lands while it fades.
    PopupLook::SetInput(_canvasGroup, false);
    return Replace(PopupLook::Exit(*this, _canvasGroup, _hideDuration));
}

}  // namespace kinloom
