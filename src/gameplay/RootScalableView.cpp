#include "gameplay/RootScalableView.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweeners.h"

namespace kinloom {

engine::tween::Tween RootScalableView::AnimateShow() { return _tween.Replace(engine::tween::Scale(GetTransform(), 1.f, _duration)); }

engine::tween::Tween RootScalableView::AnimateHide() { return _tween.Replace(engine::tween::Scale(GetTransform(), 0.f, _duration)); }

void RootScalableView::ImmediateShow() {
    _tween.Stop();
    GetTransform().SetLocalScale({1, 1, 1});
}

}  // namespace kinloom
