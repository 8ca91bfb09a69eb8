/*
 * Blinks a canvas group with an endless sequence of fade out, idle, fade in, idle; with the
 * default times one round takes a second. StartTween always begins a fresh round. The alert images
 * are switched on and off separately from the blinking.
 */
#include "foundation/ui/FadeInOutLooper.h"

#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "foundation/ui/FadeTweens.h"

namespace kinloom {

namespace tw = engine::tween;

void FadeInOutLooper::Start() {
    if (_isTweenOnStart) StartTween();
}

void FadeInOutLooper::StartTween() {
    _isTweening = true;
    _tween.Stop();
    auto* group = _canvas.Get();
    if (!group) return;
    group->SetAlpha(_fadeInValue);
    engine::Ref<engine::CanvasGroup> ref = group;
    float in = _fadeInValue;
    auto seq = tw::MakeSequence(*this);
    // Runs at the start of each round, so every fade-out begins from the fade-in value.
    seq.AppendCallback(*this, [ref, in] {
           if (auto* g = ref.Get()) g->SetAlpha(in);
       })
        .Append(FadeTweens::GroupAlpha(*group, _fadeOutValue, _fadeOutDuration))
        .AppendInterval(_fadeOutIdleDuration)
        .Append(FadeTweens::GroupAlpha(*group, _fadeInValue, _fadeInDuration))
        .AppendInterval(_fadeInIdleDuration)
        .SetLoops(-1);
    _tween.Replace<tw::Tween>(seq);
}

void FadeInOutLooper::StopTween() {
    // Stopped before the alpha is set, or the running tween could write over the 0.
    _tween.Stop();
    if (auto* group = _canvas.Get()) group->SetAlpha(0);
    _isTweening = false;
}

void FadeInOutLooper::SetImagesEnabled(bool value) {
    for (auto& image : _alertImages)
        if (auto* i = image.Get()) i->SetEnabled(value);
}

// Speaks for the first image alone. An empty list gives true, but a first entry that no longer
// resolves gives false.
bool FadeInOutLooper::IsImagesEnabled() const {
    if (_alertImages.empty()) return true;
    auto* first = _alertImages.front().Get();
    return first && first->IsEnabled();
}

// Copies the settings only: the copy has no running tween and starts its own in Start if
// _isTweenOnStart is set. A new setting must be added to this list to reach copies.
bool FadeInOutLooper::CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const {
    engine::CloneFields(*this, copy, remap, &FadeInOutLooper::_canvas, &FadeInOutLooper::_alertImages,
            &FadeInOutLooper::_fadeInValue, &FadeInOutLooper::_fadeInDuration, &FadeInOutLooper::_fadeInIdleDuration,
            &FadeInOutLooper::_fadeOutValue, &FadeInOutLooper::_fadeOutDuration,
            &FadeInOutLooper::_fadeOutIdleDuration, &FadeInOutLooper::_isTweenOnStart);
    return true;
}

}  // namespace kinloom
