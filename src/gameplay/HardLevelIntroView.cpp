/*
 * Plays the opening banner as one sequence and fades it out with another. Both go through the
 * _showHide slot inherited from the group view. Steps whose object is absent are replaced by
 * pauses of the same length, so the timing holds for any set of parts.
 */
#include "gameplay/HardLevelIntroView.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/input/Input.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/util/DeveloperBuild.h"

namespace kinloom {

void HardLevelIntroView::SetEffect(bool on) {
    if (auto* effect = _particleEffect.Get()) effect->SetActive(on);
}

engine::tween::Sequence HardLevelIntroView::AnimateShow() {
    // Finishes the old animation before the resets below. Completing an earlier show later would
    // put the text back at its end height and switch the effect on again.
    _showHide.Complete();
    SetEffect(false);
    if (auto* text = _textRectTransform.Get()) text->SetAnchoredPosition({text->GetAnchoredPosition().x, _textFromY});
    if (auto* icon = _bossImage.Get()) icon->GetSceneObject().GetTransform().SetLocalScale(_iconInitScale);
    auto sequence = engine::tween::MakeSequence(*this);
    sequence.AppendCallback(*this, [this] { SetInput(true); });
    if (auto* group = _canvasGroup.Get()) sequence.Append(FadeTweens::GroupAlpha(*group, 1, _fadeInDuration));
    else sequence.AppendInterval(_fadeInDuration);
    if (auto* text = _textRectTransform.Get())
        sequence.Append(engine::tween::AnchorPosY(*text, _textToY, _textMoveDuration).SetEase(engine::tween::Ease::OutBack));
    else sequence.AppendInterval(_textMoveDuration);
    // With the default times the icon starts at 0.3 + 0.4 = 0.7 seconds. The effect comes halfway
    // through its 0.35 seconds, at 0.875, and the whole show lasts 2.25 seconds.
    const float iconStart = _fadeInDuration + _textMoveDuration;
    if (auto* icon = _bossImage.Get())
        sequence.Append(engine::tween::Scale(icon->GetSceneObject().GetTransform(), 1.f, _iconScaleDuration).SetEase(engine::tween::Ease::OutBack, 8));
    else sequence.AppendInterval(_iconScaleDuration);
    sequence.InsertCallback(iconStart + _iconScaleDuration * 0.5f, *this, [this] { SetEffect(true); });
    sequence.AppendInterval(_postIdleDuration);
    return _showHide.Replace(sequence);
}

engine::tween::Sequence HardLevelIntroView::AnimateHide() {
    // Completing a show that is still running switches its effect on, and the first callback below
    // switches it off again.
    _showHide.Complete();
    auto sequence = engine::tween::MakeSequence(*this);
    sequence.AppendCallback(*this, [this] {
        SetEffect(false);
        SetInput(false);
    });
    if (auto* group = _canvasGroup.Get()) sequence.Append(FadeTweens::GroupAlpha(*group, 0, _fadeOutDuration));
    else sequence.AppendInterval(_fadeOutDuration);
    return _showHide.Replace(sequence);
}

void HardLevelIntroView::Update() {
    if (!DeveloperBuild::IsOn() || !engine::Input::Current().KeyDown(SDLK_0)) return;
    AnimateShow().OnComplete(*this, [this] { AnimateHide(); });
}

void HardLevelIntroView::ImmediateHide() {
    SetEffect(false);
    ImmediateHideGroup();
}

}  // namespace kinloom
