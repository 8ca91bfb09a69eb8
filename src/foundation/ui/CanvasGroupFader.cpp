/*
 * Fades a canvas group in, out, or in and out again. All three animations share one tween slot, so
 * starting one stops the one that is running. Without a group that stop still happens, and an
 * empty tween is returned.
 */
#include "foundation/ui/CanvasGroupFader.h"

#include "foundation/ui/FadeTweens.h"

namespace kinloom {

namespace tw = engine::tween;

tw::Tween CanvasGroupFader::AnimateShow() {
    _tween.Stop();
    auto* group = _canvasGroup.Get();
    if (!group) return {};
    return _tween.Replace(FadeTweens::GroupAlpha(*group, 1, _showDuration).SetOwner(*this));
}

tw::Tween CanvasGroupFader::AnimateHide() {
    _tween.Stop();
    auto* group = _canvasGroup.Get();
    if (!group) return {};
    return _tween.Replace(FadeTweens::GroupAlpha(*group, 0, _hideDuration).SetOwner(*this));
}

tw::Tween CanvasGroupFader::AnimateShowHide() {
    _tween.Stop();
    auto* group = _canvasGroup.Get();
    if (!group) return {};
    // The sequence carries the owner here, so the fades inside it are given none.
    auto seq = tw::MakeSequence(*this);
    seq.Append(FadeTweens::GroupAlpha(*group, 1, _showDuration))
        .AppendInterval(_showIdleDuration)
        .Append(FadeTweens::GroupAlpha(*group, 0, _hideDuration));
    return _tween.Replace<tw::Tween>(seq);
}

}  // namespace kinloom
