/*
 * Show and hide share one held tween. Killing it first keeps a half-run fade from writing to the
 * same group as the next one, and HideNow leaves none running behind it.
 */
#include "features/stories_skins_shop/ShopEntrancePopup.h"

#include "foundation/ui/PopupLook.h"

namespace kinloom {

namespace tw = engine::tween;

tw::Sequence ShopEntrancePopup::Enter() {
    _showHideTween.Kill();
    _showHideTween = PopupLook::Enter(*this, _canvasGroup, _popupRectTransform.Get(),
                                      EntranceTimings());
    return _showHideTween;
}

tw::Sequence ShopEntrancePopup::Exit() {
    _showHideTween.Kill();
    _showHideTween = PopupLook::Exit(*this, _canvasGroup, _hideDuration);
    return _showHideTween;
}

void ShopEntrancePopup::HideNow() {
    _showHideTween.Kill();
    PopupLook::HideNow(_canvasGroup);
}

}  // namespace kinloom
