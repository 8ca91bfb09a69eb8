/*
 * Builds the shared show sequence of a panel, in which the group fades in first and the buttons
 * follow.
 */
#include "gameplay/ResultPanelView.h"

#include "engine/tween/Tween.h"

namespace kinloom {

engine::tween::Sequence ResultPanelView::AnimateShowPanel() {
    if (auto* buttons = _buttons.Get()) buttons->SetActive(false);
    auto sequence = engine::tween::MakeSequence(*this);
    sequence.Append(AnimateShowGroup(_showDuration));
    sequence.AppendInterval(_delayShowButton);
    // Listeners run before the buttons become active, so they can still prepare them unseen. With
    // the defaults this comes 0.4 + 0.45 = 0.85 s after the start.
    sequence.AppendCallback(*this, [this] {
        PreButtonShowCallback.InvokeLogged("ResultPanelView.PreButtonShow");
        if (auto* buttons = _buttons.Get()) buttons->SetActive(true);
    });
    return sequence;
}

void ResultPanelView::ImmediateHide() {
    ImmediateHideGroup();
    if (auto* buttons = _buttons.Get()) buttons->SetActive(false);
}

bool ResultPanelView::ButtonsShown() const { return _buttons && _buttons->IsActiveSelf(); }

}  // namespace kinloom
