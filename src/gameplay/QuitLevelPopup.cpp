/*
 * Shows and hides a confirmation popup and reports which button closed it. Both buttons start the
 * hide and then raise their own callback, while the action stored by AnimateShow waits for the end
 * of the exit animation. Show and hide share _showHideTween, so starting one kills the other.
 */
#include "gameplay/QuitLevelPopup.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

namespace tw = engine::tween;

void QuitLevelPopup::Start() {
    // Not the base's wiring: here both buttons hide first and then report.
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { OnConfirmButtonClicked(); });
    if (auto* b = _closeButton.Get()) b->onClick.Add(*this, [this] { OnCloseButtonClicked(); });
}

void QuitLevelPopup::OnConfirmButtonClicked() {
    // The hide only starts here, so ConfirmCallback runs while the popup is still fading and
    // before the stored hide action.
    AnimateHide();
    ConfirmCallback.InvokeCatching();
}

void QuitLevelPopup::OnCloseButtonClicked() {
    AnimateHide();
    CloseCallback.InvokeCatching();
}

tw::Sequence QuitLevelPopup::AnimateShow(std::function<void()> onHide) {
    // Killed before the action is replaced, so a hide still under way cannot go on to run the new
    // action.
    if (_showHideTween.IsActive()) _showHideTween.Kill();
    _hideCallback = std::move(onHide);
    tw::Sequence s = PopupLook::Enter(*this, _canvasGroup, _contentRectTransform.Get(),
                                      {_fadeInDuration, _startPos, _endPos, _moveDuration, 2, _scaleDuration, 2});
    _showHideTween = s;
    return s;
}

tw::Sequence QuitLevelPopup::AnimateHide() {
    if (_showHideTween.IsActive()) _showHideTween.Kill();
    tw::Sequence s = PopupLook::Exit(*this, _canvasGroup, _hideFadeDuration);
    // The action is looked up again when the fade ends and is not cleared, so a further hide runs
    // it again.
    if (_hideCallback)
        s.AppendCallback(*this, [this] {
            if (_hideCallback) _hideCallback();
        });
    _showHideTween = s;
    return s;
}

QuitLevelPopup& QuitLevelPopup::Build(engine::SceneObject& parent) {
    return MakeActionPopup<QuitLevelPopup>(parent, {"QuitLevelPopup", "🚪", "quit_level.title", "Leave level?", "quit_level.content",
                                                    "You will lose your progress in this level.", "quit_level.button", "Leave"});
}

}  // namespace kinloom
