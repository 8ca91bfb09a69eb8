/*
 * Shows and hides the veil through the alpha of its canvas group, with one tween slot for all
 * fades, and picks the hole by switching the mask objects.
 */
#include "foundation/ui/IrisMasker.h"

#include "foundation/ui/FadeTweens.h"

namespace kinloom {

void IrisMasker::SetMaskActive(const engine::Ref<engine::SceneObject>& maskGO) {
    for (auto& shape : _maskGOs)
        if (auto* o = shape.Get()) o->SetActive(maskGO && shape == maskGO);
}

engine::tween::Tween IrisMasker::AnimateShow(const engine::Ref<engine::SceneObject>& maskGO) {
    auto* group = _canvasGroup.Get();
    if (!group) return {};
    // Stopped before the alpha goes to 0, so the old fade cannot write over the new starting
    // point.
    _tween.Stop();
    group->SetAlpha(0);
    // Null is kept away from SetMaskActive, which would switch off every shape.
    if (maskGO) SetMaskActive(maskGO);
    return _tween.Replace(FadeTweens::GroupAlpha(*group, 1, _showDuration).SetOwner(*this));
}

void IrisMasker::ImmediateShow(const engine::Ref<engine::SceneObject>& maskGO) {
    _tween.Stop();
    SetMaskActive(maskGO);
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(1);
}

engine::tween::Tween IrisMasker::AnimateHide() {
    auto* group = _canvasGroup.Get();
    if (!group) return {};
    // No starting alpha is set, so hiding during a show fades out from the alpha reached so far.
    return _tween.Replace(FadeTweens::GroupAlpha(*group, 0, _hideDuration).SetOwner(*this));
}

void IrisMasker::ImmediateHide() {
    _tween.Stop();
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(0);
}

}  // namespace kinloom
