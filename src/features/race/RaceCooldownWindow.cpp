/*
 * Builds the cooldown window, wires its two buttons and counts down the time to the next race
 * while it is open. Inject supplies the handler and service, Awake attaches the clicks, and
 * AnimateShow stores the race and starts the loop that rewrites the timer text each second. The
 * close button hides the window directly, while the skip button only passes the request to
 * RaceHandler. The cancel source in timer_ ties the loop to the window: hiding, destroying or
 * showing again ends it.
 */
#include "features/race/RaceCooldownWindow.h"

#include "app/RaceService.h"
#include "engine/SceneObject.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/race/RaceHandler.h"
#include "features/race/RaceViews.h"
#include "foundation/ui/TimerView.h"

namespace kinloom {

namespace tw = engine::tween;

RaceCooldownWindow::RaceCooldownWindow() { entrance = {.from = {0, -150}, .to = {0, 0}}; }

void RaceCooldownWindow::Inject(engine::di::Resolver& resolver) {
    LobbyPopupWindow::Inject(resolver);
    // TryResolve can leave this null, so the skip click checks it before the call.
    raceHandler = resolver.TryResolve<RaceHandler>();
    raceService = resolver.TryResolve<RaceService>();
}

void RaceCooldownWindow::Awake() {
    if (auto* b = closeButton.Get()) b->onClick.Add(*this, [this] { AnimateHide(); });
    if (auto* b = skipButton.Get()) b->onClick.Add(*this, [this] {
        if (raceHandler) raceHandler->SkipCooldown();
    });
}

void RaceCooldownWindow::OnDestroy() { StopTimer(); }

const RaceData& RaceCooldownWindow::Race() const { return race_.Get(); }

// A repeated show is allowed: the old loop is cancelled before the new source is made, so two
// loops never write the same text.
tw::Sequence RaceCooldownWindow::AnimateShow(const RaceData& raceData) {
    race_.Keep(raceService, raceData);
    // Written at once, since RunTimer waits one second before its first update.
    if (TimerView* timer = timerView.Get()) timer->SetTimerText(Race().CooldownRemaining());
    StopTimer();
    timer_.emplace();
    RunTimer(timer_->Token()).Forget();
    return Enter(nullptr);
}

tw::Sequence RaceCooldownWindow::AnimateHide() {
    StopTimer();
    return Exit();
}

// Does nothing when no count is running, so hiding and then destroying the window is fine.
// Resetting timer_ is also what turns IsCounting false.
void RaceCooldownWindow::StopTimer() {
    if (!timer_) return;
    timer_->Cancel();
    timer_.reset();
}

// Counts on past 0 and leaves the window open: the player closes it or skips.
engine::Task<> RaceCooldownWindow::RunTimer(engine::CancelToken token) {
    while (!token.IsCancellationRequested()) {
        // SuppressCancel turns a cancelled wait into a true result, so the loop ends here without
        // touching the timer again.
        const bool cancelled = co_await engine::Delay(1, token).SuppressCancel();
        if (cancelled) co_return;
        if (TimerView* timer = timerView.Get()) timer->SetTimerText(Race().CooldownRemaining());
    }
}

RaceCooldownWindow& RaceCooldownWindow::BuildInto(engine::SceneObject& root) {
    auto& window = root.AddComponent<RaceCooldownWindow>();
    engine::ui::ViewBuilder b(root);
    BuildFrame(b, window, {620, 700});
    const auto center = engine::ui::TextAnchor::MiddleCenter;
    b.Image("Icon", engine::Sprite::Emoji("\u23F3")).Anchor({0.5f, 1}).Pos({0, -100}).Size({120, 120}).RaycastTarget(false);
    b.Text("Title", "Next race", 50).Anchor({0.5f, 1}).Pos({0, -200}).Size({540, 70}).Color(PopupLook::Ink).Align(center);
    b.Get<engine::ui::Text>()->SetBold(true);
    Translate(b, window, "race_cooldown.title");
    b.Text("Desc", "The next race starts in", 32).Anchor({0.5f, 1}).Pos({0, -280}).Size({540, 60}).Color(PopupLook::Ink).Align(center);
    Translate(b, window, "race_cooldown.desc");
    window.timerView = &BuildRaceTimer(b, {0, -370}, {260, 64}, 34);
    b.Button("Skip", "Skip \U0001F4FA").Anchor({0.5f, 0}).Pos({0, 90}).Size({320, 100}).Color(PopupLook::Mark).Bind(window.skipButton);
    Translate(b, window, "race_cooldown.skip");
    b.Button("Close", "\u2715").Anchor({1, 1}).Pos({-50, -50}).Size({72, 72}).Color(engine::Color(0.8f, 0.36f, 0.36f, 1))
        .Bind(window.closeButton);
    b.End();
    return window;
}

}  // namespace kinloom
