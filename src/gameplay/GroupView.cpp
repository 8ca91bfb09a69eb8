#include "gameplay/GroupView.h"

#include "engine/render/Canvas.h"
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
    return group ? group->GetAlpha() : 0;
}

bool GroupView::TakesInput() const {
    auto* group = _canvasGroup.Get();
    return group && group->GetBlocksRaycasts() && group->GetInteractable();
}

}  // namespace kinloom
