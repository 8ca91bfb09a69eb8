/*
 * Plays a gift's way through the panel: it flies in, waits unopened for a tap, bursts open and
 * offers its buttons. AnimateShow stores the items and resets the state, and a tap then only
 * raises RequestOpenCallback; the opening itself runs when AnimateOpen is called. The buttons hand
 * the stored items to UseCallback or LaterCallback, so AnimateShow has to come before either of
 * them is useful.
 */
#include "features/events/CalendarClaimRewardView.h"

#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/events/CalendarGiftViews.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

namespace tw = engine::tween;

void CalendarClaimRewardView::Start() {
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { OnButtonClicked(); });
    // Use reports at once and starts no hide here, unlike the two buttons below.
    if (auto* b = _useButton.Get()) b->onClick.Add(*this, [this] { UseCallback.InvokeCatching(_itemRewards); });
    // Later and claim share one handler, so a plain claim also arrives through LaterCallback.
    for (auto* b : {_laterButton.Get(), _claimButton.Get()})
        if (b)
            b->onClick.Add(*this, [this] {
                // The callback is appended to the hide sequence, so it runs after the panel has
                // faded, not at the tap.
                tw::Sequence hide = AnimateHide();
                hide.AppendCallback(*this, [this] { LaterCallback.InvokeCatching(_itemRewards); });
            });
}

void CalendarClaimRewardView::OnButtonClicked() {
    // The town screen pays when asked: a second tap before it opened the box must not ask again.
    if (_currentState != State::Unopened || _openRequested) return;
    // Set before the callback runs, so that a tap arriving during it is refused as well. Only the
    // next AnimateShow clears it.
    _openRequested = true;
    RequestOpenCallback.InvokeCatching(_rewardIndex, _itemRewards);
}

tw::Sequence CalendarClaimRewardView::AnimateShow(int rewardIndex, const std::vector<SimpleGameItem>& rewards,
                                                  engine::RectTransform* refImage) {
    StopTween(true);
    _rewardIndex = rewardIndex;
    _itemRewards = rewards;
    SetReward(rewardIndex == 2);
    _currentState = State::Unopened;
    _openRequested = false;
    _refImage = refImage;

    if (auto* g = _canvasGroup.Get()) g->SetAlpha(0);
    // Input stays off until the callback at the end of the flight turns it on; with the default
    // durations that is 0.3 + 0.5 = 0.8 seconds after the start.
    SetInput(false);
    // Full width but no height, so both open vertically when scaled to 1.
    for (auto* rect : {_rewardBarRect.Get(), _rewardGroupRect.Get()})
        if (rect) rect->SetLocalScale({1, 0, 1});
    if (auto* text = _instructionText.Get()) text->SetColor(text->GetColor().WithAlpha(0));
    // All three buttons start at zero; AnimateOpen later pops up only those that suit the items.
    for (const auto* b : {&_useButton, &_laterButton, &_claimButton}) SetScale(*b, 0);
    Localize();
    SetSimpleGameItem(rewards);

    tw::Sequence s = tw::MakeSequence(*this);
    s.Append(PopupLook::FadeGroup(*this, _canvasGroup, 1, _canvasFadeDuration).SetEase(tw::Ease::Linear));
    if (auto* bar = _rewardBarRect.Get()) s.Append(tw::Scale(*bar, 1, _prepareDuration).SetEase(tw::Ease::OutBack, 2.5f));
    else s.AppendInterval(_prepareDuration);
    // The box the player sees is a copy of the dummy that leaves from the gift on the bar.
    engine::Ref<engine::RectTransform> flying;
    engine::RectTransform* dummy = _dummyRewardBox.Get();
    engine::RectTransform* target = _rewardBoxRect.Get();
    if (dummy && target) {
        // The copy shares the dummy's parent, and the dummy itself stays unchanged for the next
        // flight.
        engine::SceneObject* copy = engine::Instantiate(dummy->GetSceneObject(), &dummy->GetTransform().GetParent()->GetSceneObject());
        flying = copy ? copy->GetRectTransform() : nullptr;
        if (auto* f = flying.Get()) {
            f->GetSceneObject().SetActive(true);
            if (refImage) {
                f->SetPosition(refImage->GetPosition());
                f->SetSizeDelta(refImage->GetSize());
            }
            // Where the box stands once the bar, collapsed now, has opened.
            engine::RectTransform* bar = _rewardBarRect.Get();
            const engine::Vec3 collapsed = bar ? bar->GetLocalScale() : engine::Vec3{1, 1, 1};
            // The bar is opened just long enough to measure the box, then collapsed again within
            // this call, so its own tween still starts from zero height.
            if (bar) bar->SetLocalScale(1.f);
            const engine::Vec3 end = target->GetPosition();
            if (bar) bar->SetLocalScale(collapsed);
            s.Join(tw::Move(*f, end, _prepareDuration).SetEase(tw::Ease::InSine));
            s.Join(tw::SizeDelta(*f, target->GetSize(), _prepareDuration).SetEase(tw::Ease::OutBack));
        }
        // The real box is hidden during the flight, or two boxes would be seen; the callback below
        // swaps it in as the copy is destroyed.
        target->GetSceneObject().SetActive(false);
    }
    if (auto* animator = _rewardBoxAnimator.Get()) animator->SetEnabled(false);
    if (auto* glow = _rewardBoxGlow.Get()) glow->SetColor(glow->GetColor().WithAlpha(1));
    // The reference is captured by value and checked again here, since the copy may be gone or may
    // never have been made. The real box appears in either case.
    s.AppendCallback(*this, [this, flying] {
        if (auto* f = flying.Get()) engine::Destroy(f->GetSceneObject());
        if (auto* box = _rewardBoxRect.Get()) box->GetSceneObject().SetActive(true);
        if (auto* animator = _rewardBoxAnimator.Get()) {
            animator->SetEnabled(true);
            animator->SetBool(AnimParamIsOpen, false);
            animator->Play(AnimNameIdle);
        }
        SetInput(true);
    });
    if (auto* text = _instructionText.Get()) s.Append(FadeTweens::GraphicAlpha(*text, 1, _textFadeInDuration));
    _tween = s;
    return s;
}

// The new state makes OnButtonClicked ignore further taps on the box. After the burst the items
// take 0.4 seconds to grow and 0.3 seconds pass before the first button.
tw::Sequence CalendarClaimRewardView::AnimateOpen() {
    StopTween(true);
    _currentState = State::Opened;
    FadeOutHints();
    tw::Sequence s = tw::MakeSequence(*this);
    AppendBurst(s, true);
    if (auto* group = _rewardGroupRect.Get()) s.Append(tw::Scale(*group, 1, _rewardShowDuration).SetEase(tw::Ease::OutBack, 6));
    else s.AppendInterval(_rewardShowDuration);
    s.AppendInterval(0.3f);
    // With a skin, use comes first and later follows after a further 0.8 second pause; without
    // one, claim is the only button.
    if (HoldsSkin(_itemRewards)) {
        AppendPop(s, _useButton);
        s.AppendInterval(0.8f);
        AppendPop(s, _laterButton);
    } else {
        AppendPop(s, _claimButton);
    }
    _tween = s;
    return s;
}

tw::Sequence CalendarClaimRewardView::AnimateHide() {
    StopTween(false);
    return HideSequence(_canvasFadeDuration);
}

// The claim button and the dummy box are fields of this class, so they are taken from the returned
// parts here. The panel ends hidden and waits for AnimateShow.
CalendarClaimRewardView& CalendarClaimRewardView::BuildInto(engine::SceneObject& root) {
    auto& view = root.AddComponent<CalendarClaimRewardView>();
    CalendarGiftViews::Parts parts = CalendarGiftViews::Build(root, view, CalendarGiftViews::Kind::BarGift);
    view._claimButton = parts.claimButton;
    view._dummyRewardBox = parts.dummyBox;
    view.SetReward(false);
    view.ImmediateHide();
    return view;
}

}  // namespace kinloom
