#include "features/events/CalendarTownCompleteView.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/events/CalendarGiftViews.h"
#include "features/town/Town.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

namespace tw = engine::tween;

void CalendarTownCompleteView::Start() {
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { OnButtonClicked(); });
    if (auto* b = _useButton.Get()) b->onClick.Add(*this, [this] { UseCallback.InvokeCatching(_itemRewards); });
    if (auto* b = _laterButton.Get()) b->onClick.Add(*this, [this] { LaterCallback.InvokeCatching(); });
}

void CalendarTownCompleteView::OnButtonClicked() {
    if (_currentState != State::Unopened) return;
    _currentState = State::Opened;
    RequestOpenCallback.InvokeCatching(_currentTown.Get());
}

tw::Sequence CalendarTownCompleteView::AnimateShow(Town* town, const std::vector<SimpleGameItem>& items) {
    StopTween(true);
    _currentTown = town;
    _itemRewards = items;
    _currentState = State::Unopened;

    for (auto* rect : {_ribbonRect.Get(), _badgeRect.Get(), _rewardGroupRect.Get()})
        if (rect) rect->SetLocalScale(0.f);
    SetScale(_useButton, 0);
    SetScale(_laterButton, 0);
    if (auto* animator = _rewardBoxAnimator.Get()) {
        animator->SetBool(AnimParamIsOpen, false);
        animator->Play(AnimNameIdle);
        animator->SetEnabled(false);
    }
    if (auto* box = _rewardBoxRect.Get()) {
        box->SetAnchoredPosition(_rewardBoxInitPos);
        box->SetLocalScale(1.f);
        box->SetLocalEulerAngles({0, 0, 0});
    }
    if (auto* glow = _rewardBoxGlow.Get()) glow->SetColor(glow->GetColor().WithAlpha(1));
    if (auto* text = _instructionText.Get()) text->SetColor(text->GetColor().WithAlpha(0));
    if (auto* bar = _rewardBarRect.Get()) bar->SetLocalScale({1, 0, 1});
    Localize();
    SetSimpleGameItem(items);

    tw::Sequence s = tw::MakeSequence(*this);
    s.AppendCallback(*this, [this] {
        if (auto* g = _canvasGroup.Get()) g->SetAlpha(1);
        SetInput(false);
        if (auto* sound = _townCompleteSound.Get()) sound->PlayOneShot();
    });
    if (auto* ribbon = _ribbonRect.Get()) {
        s.Append(tw::Scale(*ribbon, _ribbonUpScale, _ribbonUpDuration));
        s.AppendInterval(_ribbonUpIdleDuration);
        s.Append(tw::Scale(*ribbon, 1, _ribbonNormalDuration));
    } else {
        s.AppendInterval(_ribbonUpDuration + _ribbonUpIdleDuration);
    }
    if (auto* badge = _badgeRect.Get()) {
        if (!_badgeHome) _badgeHome = badge->GetAnchoredPosition();
        badge->SetAnchoredPosition(_badgeFromAnchor);
        s.Join(tw::Scale(*badge, 1, _badgeAnimDuration).SetEase(tw::Ease::OutBack, 2.5f));
        s.Join(tw::AnchorPos(*badge, *_badgeHome, _badgeAnimDuration).SetEase(tw::Ease::OutBack));
    }
    s.AppendInterval(_barPreDelay);
    s.AppendCallback(*this, [this] {
        if (auto* animator = _rewardBoxAnimator.Get()) animator->SetEnabled(true);
    });
    if (auto* bar = _rewardBarRect.Get()) s.Append(tw::Scale(*bar, 1, _rewardBarScaleDuration).SetEase(tw::Ease::OutBack, 2.5f));
    else s.AppendInterval(_rewardBarScaleDuration);
    s.AppendCallback(*this, [this] { SetInput(true); });
    if (auto* text = _instructionText.Get()) s.Append(FadeTweens::GraphicAlpha(*text, 1, _rewardTextFadeDuration));
    _tween = s;
    return s;
}

tw::Sequence CalendarTownCompleteView::AnimateOpenRewardBox() {
    StopTween(true);
    FadeOutHints();
    tw::Sequence s = tw::MakeSequence(*this);
    AppendBurst(s, false);
    const float half = _rewardBarScaleDuration / 2;
    if (auto* box = _rewardBoxRect.Get()) s.Append(tw::Scale(*box, 0, half).SetEase(tw::Ease::OutBack, 6));
    if (auto* group = _rewardGroupRect.Get()) {
        tw::Tween in = tw::Scale(*group, 1, _rewardBarScaleDuration).SetEase(tw::Ease::OutBack, 6);
        if (_rewardBoxRect) s.Join(in);
        else s.Append(in);
    } else {
        s.AppendInterval(_rewardBarScaleDuration);
    }
    s.AppendInterval(0.3f);
    AppendPop(s, _useButton);
    s.AppendInterval(0.8f);
    AppendPop(s, _laterButton);
    _tween = s;
    return s;
}

tw::Sequence CalendarTownCompleteView::AnimateHide() {
    StopTween(true);
    return HideSequence(_hideDuration);
}

CalendarTownCompleteView& CalendarTownCompleteView::BuildInto(engine::SceneObject& root) {
    auto& view = root.AddComponent<CalendarTownCompleteView>();
    CalendarGiftViews::Parts parts = CalendarGiftViews::Build(root, view, CalendarGiftViews::Kind::TownComplete);
    view._ribbonRect = parts.ribbon;
    view._badgeRect = parts.badge;
    view._townCompleteSound = parts.completeSound;
    view.SetReward(false);
    view.ImmediateHide();
    return view;
}

}  // namespace kinloom
