/*
 * Runs an endless jump as a rising leg and a landing leg, each with its own time and ease. Start
 * begins it when _tweenOnAwake is set; a restart stops the old loop first.
 */
#include "foundation/ui/AnchorJumper.h"

#include "foundation/ui/AnchorLoop.h"

namespace kinloom {

void AnchorJumper::Start() {
    if (_tweenOnAwake) StartTween();
}

engine::tween::Tween AnchorJumper::StartTween() {
    _isJumping = true;
    _tween.Stop();
    auto* rect = _rectTransform.Get();
    if (!rect) return {};
    return _tween.Replace<engine::tween::Tween>(AnchorLoop::Build(
        *this, *rect, _fromPos, true, {{_toPos, _jumpDuration, _jumpEase}, {_fromPos, _landDuration, _landEase}},
        _postDelay));
}

void AnchorJumper::StopTween() {
    _isJumping = false;
    _tween.Stop();
}

}  // namespace kinloom
