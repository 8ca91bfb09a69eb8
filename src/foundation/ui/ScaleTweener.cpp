/*
 * Loops a two-leg scale tween, held in a TweenSlot so that a restart does not leave two loops
 * writing the same scale. StartTween and StopTween keep _isTweening in step with the slot.
 */
#include "foundation/ui/ScaleTweener.h"

#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"

namespace kinloom {

namespace tw = engine::tween;

void ScaleTweener::Start() {
    if (_tweenOnAwake) StartTween();
}

tw::Tween ScaleTweener::StartTween() {
    _isTweening = true;
    // The old loop is stopped before the scale is reset, so it cannot overwrite the new start.
    _tween.Stop();
    auto& t = GetTransform();
    t.SetLocalScale(_fromScale);
    auto seq = tw::MakeSequence(*this);
    // The second leg ends at _fromScale, so the loop repeats without a jump; with the defaults one
    // cycle takes 0.5 + 0.5 = 1 s.
    seq.Append(tw::Scale(t, _toScale, _fromToDuration).SetEase(_fromToEase))
        .Append(tw::Scale(t, _fromScale, _toFromDuration).SetEase(_toFromEase))
        .SetLoops(-1);
    return _tween.Replace<tw::Tween>(seq);
}

void ScaleTweener::StopTween() {
    _isTweening = false;
    _tween.Stop();
}

bool ScaleTweener::CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const {
    // The running state is not copied: a clone begins its own loop in Start if _tweenOnAwake is
    // set.
    engine::CloneFields(*this, copy, remap, &ScaleTweener::_fromScale, &ScaleTweener::_fromToDuration,
            &ScaleTweener::_fromToEase, &ScaleTweener::_toScale, &ScaleTweener::_toFromDuration,
            &ScaleTweener::_toFromEase, &ScaleTweener::_tweenOnAwake);
    return true;
}

}  // namespace kinloom
