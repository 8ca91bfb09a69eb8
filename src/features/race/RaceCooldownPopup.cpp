/*
 * Builds the popup that shows the wait until the next race and refreshes its text once a second.
 * Showing it copies the race record, writes a first reading and starts a coroutine bound to a new
 * cancel source. Showing again, hiding or destroying cancels the old source first, so one loop at
 * most keeps writing.
 */
#include "features/race/RaceCooldownPopup.h"

#include "engine/SceneObject.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/race/RaceViews.h"
#include "foundation/ui/TimerView.h"

namespace kinloom {

RaceCooldownPopup& RaceCooldownPopup::Build(engine::SceneObject& parent) {
    auto& popup = MakeActionPopup<RaceCooldownPopup>(parent, {"RaceCooldownPopup", "⏳", "race_cooldown.title", "Next race", "race_cooldown.desc", "The next race starts in", "race_cooldown.skip", "Skip \U0001F4FA"});
    if (auto* text = popup._contentText.Get()) {
        auto* rt = text->GetSceneObject().GetRectTransform();
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetAnchoredPosition({0, -300});
        rt->SetSizeDelta({520, 60});
        text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    }
    // The timer is built under the content rect, 70 units below the description placed above.
    engine::ui::ViewBuilder b(popup._contentRectTransform->GetSceneObject());
    popup._timerView = &BuildRaceTimer(b, {0, -370}, {260, 64}, 34);
    return popup;
}

void RaceCooldownPopup::OnDestroy() {
    StopTimer();
    MenuPopup::OnDestroy();
}

engine::tween::Sequence RaceCooldownPopup::AnimateShow(const RaceData& race) {
    race_ = race;
    // Written here because the loop waits a second before its own first write.
    if (TimerView* timer = _timerView.Get()) timer->SetTimerText(race_->CooldownRemaining());
    StopTimer();
    timer_.emplace();
    RunTimer(timer_->Token()).Forget();
    return AnimateShow(nullptr);
}

engine::tween::Sequence RaceCooldownPopup::AnimateHide() {
    StopTimer();
    return MenuPopup::AnimateHide();
}

// Cancel comes before reset so the waiting coroutine wakes as cancelled and leaves; an empty
// timer_ also makes IsCounting false.
void RaceCooldownPopup::StopTimer() {
    if (!timer_) return;
    timer_->Cancel();
    timer_.reset();
}

// Counts on past 0 and leaves the popup open: the player closes it or skips.
engine::Task<> RaceCooldownPopup::RunTimer(engine::CancelToken token) {
    while (!token.IsCancellationRequested()) {
        const bool cancelled = co_await engine::Delay(1, token).SuppressCancel();
        if (cancelled || !race_) co_return;
        if (TimerView* timer = _timerView.Get()) timer->SetTimerText(race_->CooldownRemaining());
    }
}

}  // namespace kinloom
