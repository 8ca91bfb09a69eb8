/*
 * Loops a burst of scale twitches and a pause, held in a TweenSlot so that a restart replaces the
 * running loop.
 */
#include "foundation/ui/Twitcher.h"

#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"

namespace kinloom {

namespace tw = engine::tween;

void Twitcher::Start() {
    if (_tweenOnAwake) StartTween();
}

tw::Tween Twitcher::StartTween() {
    _isTwitching = true;
    _tween.Stop();
    auto& t = GetTransform();
    auto seq = tw::MakeSequence(*this);
    // Each twitch ends at scale 1, so the pause is spent at normal size. A count of 3 appends six
    // tweens; a count of 0 leaves only the pause.
    for (int i = 0; i < _twitchCount; ++i) {
        seq.Append(tw::Scale(t, _twitchScale, _twitchUpDuration).SetEase(_twitchUpEase));
        seq.Append(tw::Scale(t, 1.f, _twitchNormalDuration).SetEase(_twitchNormalEase));
    }
    seq.AppendInterval(_twitchDelay).SetLoops(-1);
    return _tween.Replace<tw::Tween>(seq);
}

void Twitcher::StopTween() {
    _isTwitching = false;
    _tween.Stop();
}

}  // namespace kinloom
