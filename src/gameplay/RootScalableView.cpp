/*
 * Scales the whole object between 0 and 1, either over time or at once, with one slot holding the
 * running tween.
 */
#include "gameplay/RootScalableView.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweeners.h"

namespace kinloom {

engine::tween::Tween RootScalableView::AnimateShow() { return _tween.Replace(engine::tween::Scale(GetTransform(), 1.f, _showDuration)); }

engine::tween::Tween RootScalableView::AnimateHide() { return _tween.Replace(engine::tween::Scale(GetTransform(), 0.f, _hideDuration)); }

void RootScalableView::ImmediateShow() {
    // Stopped first, since a running tween would go on changing the scale after it is set.
    _tween.Stop();
    GetTransform().SetLocalScale(1.f);
}

void RootScalableView::ImmediateHide() {
    _tween.Stop();
    GetTransform().SetLocalScale(0.f);
}

}  // namespace kinloom
