/*
 * Runs an endless one-way move as a single leg, with the snap turned on so that each round begins
 * at _fromPos again. A restart stops the old loop first.
 */
#include "foundation/ui/AnchorFromToRepeater.h"

#include "foundation/ui/AnchorLoop.h"

namespace kinloom {

void AnchorFromToRepeater::Start() {
    if (_tweenOnAwake) StartTween();
}

engine::tween::Tween AnchorFromToRepeater::StartTween() {
    _isMoving = true;
    _tween.Stop();
    auto* rect = _rectTransform.Get();
    if (!rect) return {};
    return _tween.Replace<engine::tween::Tween>(
        AnchorLoop::Build(*this, *rect, _fromPos, true, {{_toPos, _duration, _ease}}, _postDelay));
}

void AnchorFromToRepeater::StopTween() {
    _isMoving = false;
    _tween.Stop();
}

}  // namespace kinloom
