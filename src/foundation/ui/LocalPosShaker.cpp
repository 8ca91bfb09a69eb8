/*
 * Shakes the target in one tween slot and moves it to the stored pivot on completion. The pivot
 * must be set before a shake ends, through Start or SetPivotPos, or the target lands on the zero
 * default.
 */
#include "foundation/ui/LocalPosShaker.h"

#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"

namespace kinloom {

namespace tw = engine::tween;

void LocalPosShaker::Start() {
    if (_isInitPivotOnAwake) SetPivotPos();
}

void LocalPosShaker::SetPivotPos() { _pivotPos = GetTransform().GetLocalPosition(); }

tw::Tween LocalPosShaker::AnimateShake(float duration) {
    _shakeTween.Stop();
    auto* target = _targetTransform.Get();
    if (!target) return {};
    auto shake = tw::ShakePosition(*target, duration, engine::Vec3{_shakeStrength, _shakeStrength, _shakeStrength},
                                   _shakeVibrato, _shakeRandomness, _fadeOut);
    shake.SetEase(tw::Ease::Linear).SetOwner(*this).OnComplete(*this, [this] {
        // The target is looked up again, since the ref may have changed or emptied during the
        // shake.
        if (auto* t = _targetTransform.Get()) t->SetLocalPosition(_pivotPos);
    });
    return _shakeTween.Replace(shake);
}

}  // namespace kinloom
