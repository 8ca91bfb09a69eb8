/*
 * Drives the lobby's month view of daily challenges. Opening the section draws a month, selects a
 * day and then tries to hand out a chest; month steps and a bought pass go through the same two
 * calls, SetCalendarWindow first and SetSelectedDate after it, because a redraw drops the
 * selection. calDate is the state they share: it holds the first of the month shown and turns a
 * clicked day number into a full date. Work that finishes later, such as a reward window or an
 * offer, checks that the lobby's lifetime is still alive before it touches the handler.
 */
#include "lobby/CalendarSectionHandler.h"

#include <string>

#include "analytics/AnalyticService.h"
#include "app/Clock.h"
#include "app/CurrencyService.h"
#include "app/DailyChallengeService.h"
#include "app/GameService.h"
#include "app/GenericPopupRequest.h"
#include "app/RuntimeData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/di/LifetimeScope.h"
#include "engine/tween/TweenAwait.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/challenges/CalendarItemNew.h"
#include "features/challenges/CalendarWindow.h"
#include "features/challenges/DailyChallengeBought.h"
#include "features/challenges/DailyChallengeMonthProgress.h"
#include "features/challenges/GenericRewardWindow.h"
#include "features/challenges/PendingDailyPass.h"
#include "features/challenges/StaticCalendarLocalizer.h"
#include "features/stories_skins_shop/AdInfoOpener.h"
#include "foundation/localisation/TextLocalizable.h"
#include "game/GameConstants.h"
#include "game/GameItemExtension.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/OfferPopupService.h"
#include "lobby/MenuButton.h"
#include "lobby/UIRoot.h"
#include "platform/IapService.h"
#include "platform/RvAdService.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Calendar";

engine::DateTime FirstOfMonth(const engine::DateTime& date) { return engine::DateTime(date.Year(), date.Month(), 1); }
bool SameMonth(const engine::DateTime& a, const engine::DateTime& b) { return a.Year() == b.Year() && a.Month() == b.Month(); }
}  // namespace

CalendarSectionHandler::CalendarSectionHandler(UIRoot* uiRoot, engine::MessageBus& onToggleSection,
                                               DailyChallengeService& dailyChallengeService, GameService& gameService,
                                               Services services)
    : LobbyHandler(uiRoot, onToggleSection),
      dailyChallengeService(&dailyChallengeService),
      gameService(&gameService),
      services(services) {}

// Resolve is for what the section cannot work without; TryResolve may give null, so the window
// root and the four services are checked where they are used.
std::unique_ptr<CalendarSectionHandler> CalendarSectionHandler::Make(engine::di::LifetimeScope& scope) {
    return std::make_unique<CalendarSectionHandler>(
        scope.TryResolve<UIRoot>(), scope.Resolve<engine::MessageBus>(), scope.Resolve<DailyChallengeService>(),
        scope.Resolve<GameService>(),
        Services{.rvAdService = scope.TryResolve<RvAdService>(),
                 .currencyService = scope.TryResolve<CurrencyService>(),
                 .analyticService = scope.TryResolve<AnalyticService>(),
                 .iapService = scope.TryResolve<IapService>()});
}

void CalendarSectionHandler::Initialize() {
    ListenToSectionToggle(this, &CalendarSectionHandler::OnToggleSection);
    // A pass bought from the section's offer unlocks the month on show at once.
    dailyChallengeService->PassActiveCallback.Add(lifetime_, [this](engine::DateTime month) {
        // A pass for another month changes nothing on screen, so the window is left alone.
        if (!calDate || !SameMonth(*calDate, month) || !Window()) return;
        // Read before the redraw, which would lose it. The player's chosen day is put back
        // afterwards, and a recommended one is used when nothing was selected.
        const std::optional<engine::DateTime> selected = Window()->SelectedItem() ? std::optional(Window()->SelectedDate()) : std::nullopt;
        SetCalendarWindow(*calDate);
        SetSelectedDate(selected.value_or(GetRecommendedPlayDate().value_or(*calDate)));
    });
}

CalendarWindow* CalendarSectionHandler::Window() const {
    UIRoot* root = uiRoot.Get();
    return root ? root->CalendarWindow().Get() : nullptr;
}

OfferPopupService* CalendarSectionHandler::Offers() {
    // Looked up again on each call until it is found, since live ops may start after the lobby;
    // from then on the pointer is kept.
    if (!offerPopupService) offerPopupService = LiveOpsSystem::FindIfInitialized<OfferPopupService>();
    return offerPopupService;
}

// The month is drawn before the claim starts, so the reward window opens over a filled calendar. A
// freshly won date decides the month for both steps, and today stands in when there is none.
engine::Task<> CalendarSectionHandler::OnToggleSection(SectionWindow::SectionType type, engine::CancelToken) {
    if (type != SectionWindow::SectionType::Calendar) co_return;
    HandleMenuActivated();
    co_await HandleCalendarClaim(dailyChallengeService->AnimWonDate().value_or(Clock::Now()));
}

void CalendarSectionHandler::HandleMenuActivated() {
    const engine::DateTime date = dailyChallengeService->AnimWonDate().value_or(Clock::Now());
    SetCalendarWindow(date);
    SetSelectedDate(GetRecommendedPlayDate().value_or(date));
}

void CalendarSectionHandler::SetCalendarWindow(const engine::DateTime& date) {
    // Set before the window is checked, so the month is remembered even when nothing can be drawn.
    // Callers may pass calDate itself: it is already a first of the month, so this leaves it
    // unchanged.
    calDate = FirstOfMonth(date);
    CalendarWindow* window = Window();
    if (!window) {
        engine::Log::Error(kTag, "The lobby has no calendar window; the calendar section stays as it is");
        return;
    }
    const DailyChallengeMonthProgress& progress = dailyChallengeService->GetMonthProgress(date.Month(), date.Year());
    const std::vector<int> milestones = dailyChallengeService->GetAllMilestones();
    const engine::DateTime now = Clock::Now();
    // Whole months between the shown month and now; the days do not count. With now in February
    // 2025 and November 2024 shown: 1 * 12 + (2 - 11) = 3.
    const int monthsBack = (now.Year() - date.Year()) * 12 + (now.Month() - date.Month());
    CalendarWindow::Data data;
    data.Month = date.Month();
    data.Year = date.Year();
    for (int day = 1; day <= engine::DateTime::DaysInMonth(date.Year(), date.Month()); ++day)
        if (progress.IsWin(day)) data.WonDays.insert(day);
    data.HasPass = progress.hasPass;
    data.CurrentCrowns = progress.WonCount();
    // The goal is the last milestone in the list: 5, 10, 20 gives 20. An empty list gives 0
    // instead of reading past its end.
    data.GoalCrowns = milestones.empty() ? 0 : milestones.back();
    data.Milestones = milestones;
    data.Buyable = dailyChallengeService->IsIAPPassBuyable(date);
    // Without a store service the price keeps the default of Data.
    if (IapService* iap = services.iapService) data.Price = iap->GetProductPrice(dailyChallengeService->GetActiveProductId());
    data.IsFreePlay = dailyChallengeService->IsFreePlay(date);
    // With a limit of 3, a month 2 back can still go further and a month 3 back cannot. Next is
    // off at 0, so the arrows do not lead into the future.
    data.Prev = monthsBack < dailyChallengeService->MaxMonthDiff();
    data.Next = monthsBack > 0;
    window->SetUp(data);
}

// Tries the won month, then the month shown, then the service's choice without a month. The last
// may lie outside the month shown, which SetSelectedDate turns into no selection; none at all is
// returned as nullopt.
std::optional<engine::DateTime> CalendarSectionHandler::GetRecommendedPlayDate() const {
    // The won month's date only while that month is shown: its day number would select a cell of another month.
    if (const auto& won = dailyChallengeService->AnimWonDate(); won && (!calDate || SameMonth(*won, *calDate)))
        if (auto date = dailyChallengeService->GetLatestPlayDate(won->Month(), won->Year())) return date;
    if (calDate)
        if (auto date = dailyChallengeService->GetLatestPlayDate(calDate->Month(), calDate->Year())) return date;
    return dailyChallengeService->GetLatestPlayDate();
}

// Expects calDate to match the month drawn, so SetCalendarWindow has to run first.
void CalendarSectionHandler::SetSelectedDate(const engine::DateTime& date) {
    CalendarWindow* window = Window();
    if (!window) return;
    // A date of another month (a wholly won month shown) selects nothing rather than the same day number here.
    if (calDate && !SameMonth(date, *calDate)) {
        window->SelectDateItem(nullptr, dailyChallengeService->IsFreePlay(date));
        return;
    }
    window->SelectDateItem(date.Day(), dailyChallengeService->IsFreePlay(date));
}

void CalendarSectionHandler::OnDateClicked(CalendarItemNew& item) {
    CalendarWindow* window = Window();
    if (!calDate || !window) return;
    // The cell knows just its day number; year and month come from the month shown.
    const engine::DateTime date(calDate->Year(), calDate->Month(), item.Day);
    window->SelectDateItem(&item, dailyChallengeService->IsFreePlay(date));
}

void CalendarSectionHandler::IncrementCalendarMonth(int step) {
    if (!calDate) return;
    // calDate is a first of the month, so a step cannot land on a day the target month lacks, and
    // a year's end carries over: 1 January 2025 with step -1 gives 1 December 2024.
    calDate = calDate->AddMonths(step);
    SetCalendarWindow(*calDate);
    // With no date to recommend, the month stays without a selection after the redraw.
    if (auto date = GetRecommendedPlayDate()) SetSelectedDate(*date);
}

void CalendarSectionHandler::LaunchCalendarLevel(engine::DateTime date) {
    // A free date launches at once, with no advertisement and no count of a bought day.
    if (dailyChallengeService->IsFreePlay(date)) {
        gameService->LaunchDailyChallenge(date);
        return;
    }
    // The launch waits in the callback for the advertisement to pay out. The date is captured by
    // value because this call has returned by then.
    ShowRewardedOrInfo(*this, uiRoot, services.rvAdService, PlayPrevPlacement, kTag,
                       "The lobby ended before the advertisement paid out; no daily challenge is launched", [this, date] {
        if (AnalyticService* analytics = services.analyticService) analytics->Send([](BaseAnalyticClient& c) { c.DailyChallengePlayPrev(); });
        IncrementDailyBought();
        gameService->LaunchDailyChallenge(date);
    });
}

void CalendarSectionHandler::IncrementDailyBought() { DailyChallengeBought::Increment(); }

void CalendarSectionHandler::OpenAdInfoWindow() { kinloom::OpenAdInfoWindow(*this, uiRoot, kTag).Forget(); }

void CalendarSectionHandler::OpenIapPass() {
    // Nothing is recorded or shown unless a month is on display and its pass can be bought.
    if (!calDate || !dailyChallengeService->IsIAPPassBuyable(*calDate)) return;
    RuntimeData::SetBuyingPassMonth(calDate);
    PendingDailyPass::Begin(dailyChallengeService->GetActiveProductId(), *calDate);
    OfferPopupService* offers = Offers();
    if (!offers) {
        engine::Log::Error(kTag, "No live-ops offers yet; the pass cannot be offered");
        return;
    }
    // Connected before the offers are requested, so a popup shown during that very call is caught
    // too. The handler disconnects itself at the first popup, so one request adds one month line.
    passPopupShown = offers->OnPopupShown.Add(lifetime_, [this](BaseOfferPopup& popup) {
        passPopupShown = {};
        AddPassMonthLine(popup.GetSceneObject());
    });
    // A request whose popup never came must not dress the next request's popup.
    offers->ShowOffers(std::string(GameConstants::DailyPassPlacement), [this, life = lifetime_.GetWeak()] {
        // The request may end after the lobby has; the weak lifetime is tested before the member
        // is touched.
        if (life.Alive()) passPopupShown = {};
    });
}

void CalendarSectionHandler::AddPassMonthLine(engine::SceneObject& popup) {
    // A popup without a "Panel" keeps its own look and gets no month line.
    engine::SceneObject* panel = engine::ui::FindInView(popup, "Panel");
    if (!panel) return;
    engine::ui::ViewBuilder b(*panel);
    b.Text("PassMonth", "Unlocks all {0} daily challenges", 34).Height(72).Color(engine::Color::FromBytes(58, 44, 60));
    engine::ui::Text* text = b.Get<engine::ui::Text>();
    // Under the offer's title.
    text->GetSceneObject().GetTransform().SetSiblingIndex(1);
    auto& month = popup.AddComponent<StaticCalendarLocalizer>();
    TextLocalizable& label = TextLocalizable::Attach(*text, "daily_challenge_pass.popup.desc1");
    // The month fills it; a plain localisation at its start would put "{0}" back.
    label.autoInit = false;
    // The label joins the list before Localize runs, so that this call fills in its month.
    month.tmpLocalizables.push_back(&label);
    month.Localize();
}

// The date is taken by value: the coroutine keeps its own copy across the waits, whatever becomes
// of the caller's.
engine::Task<> CalendarSectionHandler::HandleCalendarClaim(engine::DateTime date) {
    // There is no wait between this test and setting the flag, so two openings close together
    // cannot both get past it and pay the same chest twice.
    if (claimRunning) co_return;
    const int index = dailyChallengeService->GetClaimableChestIndex(date);
    // A negative index means that no chest is ready; 0 is a valid first chest.
    if (index < 0) co_return;
    claimRunning = true;
    RunningGuard guard{lifetime_.GetWeak(), claimRunning};
    // Fetched once, so the items shown are the very ones granted later. A chest without a reward
    // entry becomes an empty list.
    const std::vector<SimpleGameItem> rewards = dailyChallengeService->SafeGetChestReward(index).value_or(std::vector<SimpleGameItem>{});
    std::optional<ShownReward> shown = co_await ShowRewardWindow(rewards, kTag, "No reward window; the chest stays to claim");
    // The lobby may have ended while the window showed (the engine's end wakes the flow): then nothing is claimed.
    if (!shown || !shown->window || !guard.alive.Alive()) co_return;
    // Claimed before waiting for the window to finish: a lobby that ends during that wait has
    // already granted and recorded the chest.
    ClaimCalendarChest(date, index, rewards);
    co_await shown->request->WhenFinished();
    // The lifetime is tested again because it may have ended during the second wait too.
    if (!guard.alive.Alive()) co_return;
    SetCalendarWindow(date);
    // Redrawing the month drops the selection; the play button comes back on the day it would open on.
    SetSelectedDate(GetRecommendedPlayDate().value_or(date));
}

// The date and index must be the pair the chest was found with, since they decide which chest is
// recorded. The record does not depend on the currency or analytics service being there.
void CalendarSectionHandler::ClaimCalendarChest(const engine::DateTime& date, int index, const std::vector<SimpleGameItem>& rewards) {
    if (CurrencyService* currency = services.currencyService) currency->AddCurrency(rewards);
    dailyChallengeService->RecordChestClaimed(date, index);
    if (AnalyticService* analytics = services.analyticService) {
        const GameItem bag = GameItemExtension::ToGameItem(rewards);
        analytics->Send([&](BaseAnalyticClient& c) { c.ClaimDailyChallengeChest(index, date.Month(), date.Year(), bag); });
    }
}

}  // namespace kinloom
