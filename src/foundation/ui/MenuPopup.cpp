/*
 * Extends the popup's show and hide with a shown flag, a kept hide callback and an optional
 * entrance that replaces the scale animation.
 */
#include "foundation/ui/MenuPopup.h"

namespace kinloom {

engine::tween::Sequence MenuPopup::AnimateShow(std::function<void()> onHide) {
    _onHide = std::move(onHide);
    _isShow = true;
    // Raised after the flag and the callback are set, so listeners already find the popup shown.
    ShowCallback.InvokeCatching();
    if (!_entrance) return Show(false);
    if (_showHideTween.IsActive()) _showHideTween.Complete();
    _showHideTween = PopupLook::Enter(*this, _canvasGroup, _entranceMovesCard ? _contentRectTransform.Get() : nullptr, *_entrance);
    return _showHideTween;
}

void MenuPopup::Start() {
    ActionPopup::Start();
    if (_actionCloses)
        ActionCallback.Add(*this, [this] {
            AnimateHide();
            CloseCallback.InvokeCatching();
        });
}

engine::tween::Sequence MenuPopup::AnimateHide() {
    _isShow = false;
    engine::tween::Sequence s;
    if (_entrance) {
        if (_showHideTween.IsActive()) _showHideTween.Complete();
        _showHideTween = s = PopupLook::Exit(*this, _canvasGroup, _hideDuration);
    } else {
        s = Hide(false);
    }
    s.AppendCallback(*this, [this] {
        // Called through a copy, because the callback may show the popup again and so replace
        // `_onHide` while it runs.
        if (auto onHide = _onHide) onHide();
    });
    return s;
}

}  // namespace kinloom
