/*
 * Shows a calendar page for one date with a countdown to the end of that day, and launches that
 * date's challenge on play. BuildInto creates the view and binds its texts and buttons;
 * AnimateShow then fills in the date and starts UpdateTimer, which rewrites the countdown about
 * once a second until its token is cancelled. StopTimer cancels it on hiding, on a new show and on
 * destruction, so two loops never share the text.
 */
#include "features/challenges/DailyChallengeOfferWindow.h"

#include <fmt/format.h>

#include "app/GameService.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/CultureInfo.h"
#include "foundation/localisation/LocalizerService.h"

namespace kinloom {

namespace tw = engine::tween;

DailyChallengeOfferWindow::DailyChallengeOfferWindow() { entrance = {.to = {0, 0}}; }

// The timer loop uses this window's members, so it is cancelled before they are destroyed.
DailyChallengeOfferWindow::~DailyChallengeOfferWindow() { StopTimer(); }

void DailyChallengeOfferWindow::Inject(engine::di::Resolver& resolver) {
    LobbyPopupWindow::Inject(resolver);
    gameService = resolver.TryResolve<GameService>();
}

void DailyChallengeOfferWindow::Awake() {
    if (auto* b = _playButton.Get()) b->onClick.Add(*this, [this] { OnPlay(); });
    if (auto* b = _closeButton.Get()) b->onClick.Add(*this, [this] { AnimateHide(); });
}

std::string DailyChallengeOfferWindow::CountdownText(const engine::DateTime& now) const {
    const engine::TimeSpan left = _expireDateTime - now;
    // Only a time past the expiry gives the dash; exactly zero still reads 00:00:00.
    if (left.Ticks() < 0) return "-";
    // Taken from the total ticks, so hours do not wrap at a day: 30 hours left shows 30, and 5
    // hours, 7 minutes and 9 seconds show 05:07:09.
    const int64_t hours = left.Ticks() / engine::TimeSpan::kTicksPerHour;
    return fmt::format("{:02}:{:02}:{:02}", hours, left.Minutes(), left.Seconds());
}

tw::Sequence DailyChallengeOfferWindow::AnimateShow(engine::DateTime date, std::function<void()> onHide) {
    DateTime = date;
    // Date() drops the time of day, so an offer made on 10 May at 15:30 expires as 11 May begins.
    _expireDateTime = date.Date().AddDays(1);
    const engine::DateNames& names = localizer ? localizer->GetCultureInfo().DateNames() : engine::DateNames::English();
    if (auto* t = _monthText.Get()) t->SetText(date.ToString("MMMM", names));
    if (auto* t = _dayText.Get()) t->SetText(std::to_string(date.Day()));
    // A second show without a hide would otherwise replace the cancel source while the earlier
    // loop is still running.
    StopTimer();
    updateTimerCts = std::make_unique<engine::CancelSource>();
    tw::Sequence s = Enter(std::move(onHide));
    // Nothing awaits this loop, so the token is what ends it.
    UpdateTimer(updateTimerCts->Token()).Forget();
    return s;
}

void DailyChallengeOfferWindow::StopTimer() {
    // Makes a repeated stop do nothing, as when a hidden window is later destroyed.
    if (!updateTimerCts) return;
    updateTimerCts->Cancel();
    updateTimerCts.reset();
}

// The device's clock, as the offered date is the device's today.
engine::Task<> DailyChallengeOfferWindow::UpdateTimer(engine::CancelToken token) {
    while (!token.IsCancellationRequested()) {
        // Written before the first wait, so the countdown is not blank for its first second.
        if (auto* t = _countdownText.Get()) t->SetText(CountdownText(engine::DateTime::Now()));
        co_await engine::Delay(1.0, token);
    }
}

tw::Sequence DailyChallengeOfferWindow::AnimateHide() {
    StopTimer();
    return Exit();
}

void DailyChallengeOfferWindow::OnPlay() {
    AnimateHide();
    // Uses the date kept by AnimateShow rather than the clock, so a tap after midnight still opens
    // the day on the page. The launch does not wait for the hide animation.
    if (gameService) gameService->LaunchDailyChallenge(DateTime);
}

DailyChallengeOfferWindow& DailyChallengeOfferWindow::BuildInto(engine::SceneObject& root) {
    auto& window = root.AddComponent<DailyChallengeOfferWindow>();
    engine::ui::ViewBuilder b(root);
    BuildFrame(b, window, {600, 720});
    const auto center = engine::ui::TextAnchor::MiddleCenter;
    b.Text("Title", "Daily challenge", 54).Anchor({0.5f, 1}).Pos({0, -80}).Size({540, 80}).Color(PopupLook::Ink).Align(center);
    // Get() reaches the element added last, so this has to come before the next one is added.
    b.Get<engine::ui::Text>()->SetBold(true);
    Translate(b, window, "daily_offer.title");
    // The strip, month and day are placed inside this panel until its End(), so their positions
    // are relative to the page and not the window.
    b.Panel("Calendar", engine::Sprite::Shape("shape/rounded?r=30"), engine::Color::White()).Anchor({0.5f, 1}).Pos({0, -290}).Size({260, 260});
    b.Image("Strip", engine::Sprite::Shape("shape/rounded?r=30"), engine::Color(0.88f, 0.33f, 0.33f, 1)).Top(80).RaycastTarget(false)
        .With<engine::ui::Image>([](engine::ui::Image& i) { i.SetPreserveAspect(false); });
    b.Text("Month", "", 36).Top(80).Color(engine::Color::White()).Align(center).Bind(window._monthText);
    b.Get<engine::ui::Text>()->SetBold(true);
    // Left blank like the month and the countdown, since the text arrives through the bound
    // reference when the window is shown.
    b.Text("Day", "", 110).Anchor({0.5f, 0}).Pos({0, 90}).Size({240, 150}).Color(PopupLook::Ink).Align(center).Bind(window._dayText);
    b.Get<engine::ui::Text>()->SetBold(true);
    b.End();
    b.Text("Content", "A new family waits for you today.", 30).Anchor({0.5f, 1}).Pos({0, -465}).Size({540, 50}).Color(PopupLook::Ink).Align(center);
    Translate(b, window, "daily_offer.content");
    b.Text("Countdown", "", 30).Anchor({0.5f, 1}).Pos({0, -515}).Size({540, 44}).Color(PopupLook::Accent).Align(center).Bind(window._countdownText);
    b.Button("Play", "Play").Anchor({0.5f, 0}).Pos({0, 85}).Size({300, 100}).Color(PopupLook::Accent).Bind(window._playButton);
    Translate(b, window, "daily_offer.play");
    b.Button("Close", "\u2715").Anchor({1, 1}).Pos({-50, -50}).Size({72, 72}).Color(engine::Color(0.8f, 0.36f, 0.36f, 1)).Bind(window._closeButton);
    b.End();
    return window;
}

}  // namespace kinloom
