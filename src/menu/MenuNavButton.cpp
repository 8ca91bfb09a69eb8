/*
 * Switches one tab of a menu bar between its active and inactive look and reports taps and changes
 * through callbacks. A tap does not switch the tab by itself: it only raises ClickedCallback, and
 * whoever listens calls SetNavActive.
 */
#include "menu/MenuNavButton.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kinloom {

void MenuNavButton::Start() {
    if (_button) _button->onClick.Add(*this, [this] { OnButtonClicked(); });
}

void MenuNavButton::SetNavActive(bool value) {
    // Set before the callback at the end, so listeners that read the field see the new state.
    // Setting the same value again still restarts the icon's tweens and raises the callback.
    IsActive = value;
    for (auto& linked : _linkedGOs)
        if (linked) linked->SetActive(value);
    if (_backgroundImage) _backgroundImage->SetSprite(value ? _backgroundActiveSprite : _backgroundInactiveSprite);
    if (_iconRectTransform) {
        engine::tween::AnchorPos(*_iconRectTransform, value ? _iconActivePos : _iconInactivePos, _iconAnimDuration);
        engine::tween::SizeDelta(*_iconRectTransform, value ? _iconActiveSize : _iconInactiveSize, _iconAnimDuration);
    }
    if (_navText) _navText->SetEnabled(value);
    ActiveChangedCallback.Invoke(*this, IsActive);
}

void MenuNavButton::SetNotifActive(bool value) {
    if (_notifGO) _notifGO->SetActive(value);
}

bool MenuNavButton::NotifActive() const { return _notifGO && _notifGO->IsActiveSelf(); }

bool MenuNavButton::IsSection() const { return !_linkedGOs.empty(); }

}  // namespace kinloom
