/*
 * Switches a canvas group between shown and hidden, either with a fade or at once. Input is set
 * immediately in both cases and doesn't wait for the alpha. The fades share the _showHide slot, so
 * at most one of them drives the alpha.
 */
#include "gameplay/GroupView.h"

#include "engine/render/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/FadeTweens.h"

namespace kinloom {

void GroupView::SetInput(bool on) {
    if (auto* group = _canvasGroup.Get()) {
        group->SetInteractable(on);
        group->SetBlocksRaycasts(on);
    }
}

engine::tween::Tween GroupView::AnimateShowGroup(float duration) {
    SetInput(true);
    auto* group = _canvasGroup.Get();
    // Without a group the caller gets an empty tween.
    if (!group) return {};
    return _showHide.Replace(FadeTweens::GroupAlpha(*group, 1, duration));
}

engine::tween::Tween GroupView::AnimateHideGroup(float duration) {
    SetInput(false);
    auto* group = _canvasGroup.Get();
    if (!group) return {};
    return _showHide.Replace(FadeTweens::GroupAlpha(*group, 0, duration));
}

void GroupView::ImmediateHideGroup() {
    // Stopped first, or a running fade would go on writing its own alpha over the value set below.
    _showHide.Stop();
    SetInput(false);
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(0);
}

void GroupView::ImmediateShowGroup() {
    _showHide.Stop();
    SetInput(true);
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(1);
}

float GroupView::GroupAlpha() const {
    auto* group = _canvasGroup.Get();
    // A view without a group counts as fully hidden.
    return group ? group->GetAlpha() : 0;
}

void GroupView::OpenScreen(GroupView& view, engine::ui::ViewBuilder& b) {
    b.Root().GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    b.Root().GetRectTransform()->SetSizeDelta({0, 0});
    b.Group(0, false, false);
    // Looked up after the Group call above, which sets the group up on the root.
    view._canvasGroup = b.Root().GetComponent<engine::CanvasGroup>();
    b.Image("Dim", engine::Color{0, 0, 0, 0.45f}).Stretch();
}

bool GroupView::TakesInput() const {
    auto* group = _canvasGroup.Get();
    // Both flags have to be on; either one off counts as closed to input.
    return group && group->GetBlocksRaycasts() && group->GetInteractable();
}

}  // namespace kinloom
