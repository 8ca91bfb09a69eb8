/*
 * Moves a finger along a stored list of points in an endless loop, and fades its canvas group in
 * and out. The two are independent: hiding does not end the loop, and playing does not make the
 * finger visible. The shown flag changes as soon as a fade is asked for, not when it ends.
 */
#include "gameplay/InfinityCursor.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "foundation/ui/FadeTweens.h"

namespace kinloom {

engine::tween::Tween InfinityCursor::Play() {
    // The old loop ends first, so two never drive the same finger; it ends even when the path
    // turns out to be empty and an empty tween is returned.
    _tween.Kill();
    auto* finger = _cursorRectTransform.Get();
    if (!finger || _pathLocalPositions.empty()) return {};
    finger->SetLocalPosition(_pathLocalPositions.front());
    _tween = engine::tween::LocalPath(*finger, _pathLocalPositions, _duration);
    _tween.SetEase(engine::tween::Ease::Linear).SetLoops(-1);
    return _tween;
}

void InfinityCursor::Stop() { _tween.Kill(); }

engine::tween::Tween InfinityCursor::Fade(float alpha, float duration) {
    auto* group = _canvasGroup.Get();
    return group ? FadeTweens::GroupAlpha(*group, alpha, duration) : engine::tween::Tween{};
}

engine::tween::Tween InfinityCursor::AnimateShow() {
    IsShow = true;
    return Fade(1, _showDuration);
}

engine::tween::Tween InfinityCursor::AnimateHide() {
    IsShow = false;
    return Fade(0, _hideDuration);
}

void InfinityCursor::ImmediateHide() {
    IsShow = false;
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(0);
}

void InfinityCursor::PopulatePathPositionsContext() {
    // Cleared before the search, so without a "Paths" child the path is left empty.
    _pathLocalPositions.clear();
    if (auto* paths = GetSceneObject().FindChild("Paths"))
        for (auto* child : paths->GetTransform().Children()) _pathLocalPositions.push_back(child->GetLocalPosition());
}

void InfinityCursor::Start() {
    if (_isPlayOnAwake) Play();
}

void InfinityCursor::OnDestroy() { _tween.Kill(); }

}  // namespace kinloom
