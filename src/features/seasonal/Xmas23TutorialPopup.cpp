/*
 * Runs the tutorial's show and hide animations and its close button. Both animations pass through
 * Replace, which keeps one sequence current at a time.
 */
#include "features/seasonal/Xmas23TutorialPopup.h"

#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "foundation/localisation/LocalizableExtension.h"

namespace kinloom {

namespace tw = engine::tween;

void Xmas23TutorialPopup::Awake() {
    if (auto* b = _closeButton.Get())
        b->onClick.Add(*this, [this] {
            // The callback follows as soon as the hide has started, without waiting for it to
            // finish.
            AnimateHide();
            CloseCallback.Invoke();
        });
}

// The new sequence is an argument, so it already exists when the old one is killed.
tw::Sequence Xmas23TutorialPopup::Replace(tw::Sequence s) {
    _showHide.Kill();
    _showHide = s;
    return s;
}

tw::Sequence Xmas23TutorialPopup::AnimateShow() {
    return Replace(PopupLook::Enter(*this, _canvasGroup, _popupRectTransform.Get(), EntranceTimings()));
}

tw::Sequence Xmas23TutorialPopup::AnimateHide() { return Replace(PopupLook::Exit(*this, _canvasGroup, _hideDuration)); }

void Xmas23TutorialPopup::ImmediateHide() {
    // Killed first, or a running animation could undo the hide.
    _showHide.Kill();
    PopupLook::HideNow(_canvasGroup);
}

bool Xmas23TutorialPopup::IsShown() const {
    auto* group = _canvasGroup.Get();
    return group && group->GetInteractable();
}

void Xmas23TutorialPopup::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

}  // namespace kinloom
