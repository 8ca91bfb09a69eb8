/*
 * Runs an endless move out and back as two legs. The second leg already ends at _fromPos, so the
 * snap at each round is left off.
 */
#include "foundation/ui/AnchorFromToYoyo.h"

#include "foundation/ui/AnchorLoop.h"

namespace kinloom {

engine::tween::Tween AnchorFromToYoyo::StartTween() {
    _isMoving = true;
    _tween.Stop();
    auto* rect = _rectTransform.Get();
    if (!rect) return {};
    return _tween.Replace<engine::tween::Tween>(AnchorLoop::Build(
        *this, *rect, _fromPos, false, {{_toPos, _fromToduration, _fromToEase}, {_fromPos, _toFromDuration, _toFromEase}},
        _postDelay));
}

void AnchorFromToYoyo::StopTween() {
    _isMoving = false;
    _tween.Stop();
}

}  // namespace kinloom
