#include "foundation/ui/ScaleTweener.h"

#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"

namespace kinloom {

namespace tw = engine::tween;

void ScaleTweener::Start() {
    if (_tweenOnAwake) StartTween();
}

tw::Tween ScaleTweener::StartTween() {
    _isTweening = true;
    _tween.Stop();
    auto& t = GetTransform();
    t.SetLocalScale(_fromScale);
    auto seq = tw::MakeSequence(*this);
    seq.Append(tw::Scale(t, _toScale, _fromToDuration).SetEase(_fromToEase))
        .Append(tw::Scale(t, _fromScale, _toFromDuration).SetEase(_toFromEase))
        .SetLoops(-1);
    return _tween.Replace<tw::Tween>(seq);
}

void ScaleTweener::StopTween() {
    _isTweening = false;
    _tween.Stop();
}

bool ScaleTweener::CloneInto(engine::SceneObject& copy, engine::RefRemap&) const {
    auto& c = copy.AddComponent<ScaleTweener>();
    c._fromScale = _fromScale;
    c._fromToDuration = _fromToDuration;
    c._fromToEase = _fromToEase;
    c._toScale = _toScale;
    c._toFromDuration = _toFromDuration;
    c._toFromEase = _toFromEase;
    c._tweenOnAwake = _tweenOnAwake;
    return true;
}

}  // namespace kinloom
