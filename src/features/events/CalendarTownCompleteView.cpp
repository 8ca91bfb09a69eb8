/*
 * Runs the finished town's panel through its show, open and hide sequences and passes the player's
 * taps on as callbacks. AnimateShow stores the town and its rewards, which the tap on the box and
 * the use button later hand to their listeners. A tap does not open the box by itself: it raises
 * RequestOpenCallback, and AnimateOpenRewardBox is a separate call. Each of the three sequences
 * first stops the tween that ran before it.
 */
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

// One request per show: only Unopened lets a tap through, and AnimateShow sets that state again.
// The state changes before the callback runs, so a further tap raised from inside the listener is
// ignored.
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

    // Both buttons shrink to nothing here because AnimateOpenRewardBox pops them in after the
    // gift.
    SetScale(_useButton, 0);
    SetScale(_laterButton, 0);
    // The badge's place is read once, on the first show, while it still stands where the layout
    // put it. Later shows reuse that value, so a position left over from an interrupted animation
    // cannot become the new resting place.
    if (auto* badge = _badgeRect.Get(); badge && !_badgeHome) _badgeHome = badge->GetAnchoredPosition();
    const TownCompleteTimeline::Parts parts{.ribbon = _ribbonRect.Get(),
                                            .badge = _badgeRect.Get(),
                                            .rewardBar = _rewardBarRect.Get(),
                                            .rewardBox = _rewardBoxRect.Get(),
                                            .rewardGroup = _rewardGroupRect.Get(),
                                            .rewardBoxAnimator = _rewardBoxAnimator.Get(),
                                            .rewardBoxGlow = _rewardBoxGlow.Get(),
                                            .hint = _instructionText.Get(),
                                            .badgeRest = _badgeHome.value_or(engine::Vec2{})};
    _timeline.Reset(parts);
    Localize();
    SetSimpleGameItem(items);
    // The first callback makes the panel opaque with its input off and plays the sound; the second
    // gives the input back.
    _tween = _timeline.Show(*this, parts, [this] {
        if (auto* g = _canvasGroup.Get()) g->SetAlpha(1);
        SetInput(false);
        if (auto* sound = _townCompleteSound.Get()) sound->PlayOneShot();
    }, [this] { SetInput(true); });
    return _tween;
}

tw::Sequence CalendarTownCompleteView::AnimateOpenRewardBox() {
    StopTween(true);
    FadeOutHints();
    tw::Sequence s = tw::MakeSequence(*this);
    AppendBurst(s, false);
    // The box shrinks in half the time the reward group takes to grow: with a duration of 0.4 the
    // box needs 0.2 and the group 0.4.
    const float half = _timeline.rewardBarScaleDuration / 2;
    if (auto* box = _rewardBoxRect.Get()) s.Append(tw::Scale(*box, 0, half).SetEase(tw::Ease::OutBack, 6));
    if (auto* group = _rewardGroupRect.Get()) {
        tw::Tween in = tw::Scale(*group, 1, _timeline.rewardBarScaleDuration).SetEase(tw::Ease::OutBack, 6);
        // Join starts the group together with the box's shrinking. Without a box there is no such
        // step to join, so the group is appended after the burst instead.
        if (_rewardBoxRect) s.Join(in);
        else s.Append(in);
    } else {
        s.AppendInterval(_timeline.rewardBarScaleDuration);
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
    return HideSequence(_timeline.hideDuration);
}

CalendarTownCompleteView& CalendarTownCompleteView::BuildInto(engine::SceneObject& root) {
    auto& view = root.AddComponent<CalendarTownCompleteView>();
    CalendarGiftViews::Parts parts = CalendarGiftViews::Build(root, view, CalendarGiftViews::Kind::TownComplete);
    // These three references belong to this class, so they are copied from the returned parts
    // after Build has worked on the view.
    view._ribbonRect = parts.ribbon;
    view._badgeRect = parts.badge;
    view._townCompleteSound = parts.completeSound;
    view.SetReward(false);
    view.ImmediateHide();
    return view;
}

}  // namespace kinloom
