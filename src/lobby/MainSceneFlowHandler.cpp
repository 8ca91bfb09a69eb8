/*
 * Chains the lobby's home popups: a step runs the checks in order, the first new popup has its id
 * listed, and that popup's close callback runs the next step. A run starts from Start or from a
 * toggle to the play section, and waits while a loading transition is active. The windows open in
 * forgotten tasks, so a check that returns true has begun a popup that may not be visible yet.
 * Steps and callbacks share the id list, the trigger flag and the step depth, while the placement
 * counts and the returning mode live in HomePopupData, outside the handler.
 */
#include "lobby/MainSceneFlowHandler.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/CurrencyService.h"
#include "app/DailyChallengeService.h"
#include "app/DailyRewardService.h"
#include "app/HomePopupData.h"
#include "app/LoadingTransition.h"
#include "app/ProductService.h"
#include "app/ProgressService.h"
#include "app/RaceService.h"
#include "app/RuntimeData.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/task/Awaitables.h"
#include "engine/di/LifetimeScope.h"
#include "features/challenges/DailyChallengeOfferWindow.h"
#include "features/challenges/DailyRewardWindow.h"
#include "features/race/RaceData.h"
#include "features/race/RaceHandler.h"
#include "features/race/RaceOfferWindow.h"
#include "foundation/persistence/GenericPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/GameConstants.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/NoAdsService.h"
#include "liveops/OfferPopupService.h"
#include "lobby/MenuButton.h"
#include "lobby/UIRoot.h"
#include "platform/IntAdService.h"

namespace kinloom {

namespace {
// Each name serves both as the placement asked of the offer service and as the key of its count in
// HomePopupData.
constexpr const char* kSessionStart = "SessionStart";
constexpr const char* kSessionStartNoAds = "SessionStartNoAds";

// A null handle counts as not shown, so a lobby without that window does not hold up the chain.
bool Shown(const AddressableWindow* handle) { return handle && (handle->IsOpen() || handle->IsLoading()); }

// The window of `handle`, made when needed; an empty Ref, logged, when it cannot be made.
template <class T>
engine::Task<engine::Ref<T>> Window(engine::TaskOwner, AddressableUI<T>* handle, const char* what) {
    if (!handle) {
        engine::Log::Error("HomePopup", std::string("No ") + what + " window in this lobby");
        co_return engine::Ref<T>();
    }
    // The text in what is read again after this wait, so it has to outlive the load; the callers
    // pass string literals.
    engine::Ref<T> window = co_await handle->GetAsync();
    if (!window) engine::Log::Error("HomePopup", std::string("The ") + what + " window could not be made; the popups stop here");
    co_return window;
}
}  // namespace

MainSceneFlowServices MainSceneFlowServices::From(engine::di::LifetimeScope& scope) {
    // A missing service switches off the checks that depend on it instead of failing the lobby.
    // Two are softer: without progressService the race offer gets level 0, and without
    // loadingTransition a run starts at once.
    return {.productService = scope.TryResolve<ProductService>(),
            .currencyService = scope.TryResolve<CurrencyService>(),
            .dailyChallengeService = scope.TryResolve<DailyChallengeService>(),
            .raceService = scope.TryResolve<RaceService>(),
            .progressService = scope.TryResolve<ProgressService>(),
            .dailyRewardService = scope.TryResolve<DailyRewardService>(),
            .intAdService = scope.TryResolve<IntAdService>(),
            .raceHandler = scope.TryResolve<RaceHandler>(),
            .loadingTransition = scope.TryResolve<LoadingTransition>()};
}

void MainSceneFlowHandler::Initialize() {
    ListenToSectionToggle(this, &MainSceneFlowHandler::OnSectionToggle);
}

void MainSceneFlowHandler::Dispose() {
    LobbyHandler::Dispose();
    // From here on CheckToShowHomePopups returns at its first line, so a popup that closes after
    // Dispose starts nothing new.
    popupFlowCts.Cancel();
    popupFlowCts.Dispose();
}

engine::Task<> MainSceneFlowHandler::OnSectionToggle(SectionWindow::SectionType type, engine::CancelToken) {
    if (type == SectionWindow::SectionType::Play) StartRun();
    co_return;
}

// The lobby starts behind the loading screen, which lifts only once the whole lobby is ready: a popup shown
// before then would play its appear unseen and sit under the lifting screen.
void MainSceneFlowHandler::StartRun() {
    if (!LoadingScreenUp()) {
        CheckToShowHomePopups();
        return;
    }
    // Start and a section toggle can both ask for a run during the same load; the second request
    // joins the first, giving one run.
    if (waitingForLoading) return;
    // Raised before the task starts, because the task lowers it itself; raising it afterwards
    // could leave it stuck if the wait ended at once.
    waitingForLoading = true;
    StartRunAfterLoading().Forget();
}

engine::Task<> MainSceneFlowHandler::StartRunAfterLoading() {
    co_await engine::WaitWhile([this] { return LoadingScreenUp(); }, popupFlowCts.Token());
    waitingForLoading = false;
    CheckToShowHomePopups();
}

bool MainSceneFlowHandler::LoadingScreenUp() const {
    return services.loadingTransition && services.loadingTransition->AnyActive();
}

void MainSceneFlowHandler::CheckToShowHomePopups() {
    if (popupFlowCts.IsCancellationRequested() || popupFlowCts.IsDisposed()) return;
    // Steps can nest when a callback runs inside a check, so only the outermost one may clear the
    // list. Example: the daily reward window fails at once, EndRun sees depth 1 and sets
    // runFailed, then 400 is listed; the depth drops to 0 and the list is emptied. Without this,
    // 400 would stay listed and count as already shown in the next run.
    ++stepDepth;
    TryNextPopup();
    if (--stepDepth == 0 && runFailed) {
        runFailed = false;
        _shownHomePopupIds.clear();
    }
}

void MainSceneFlowHandler::TryNextPopup() {
    // The check runs first: a check whose id is listed already has still shown its popup.
    auto wins = [this](bool shown, int id) {
        if (!shown || std::find(_shownHomePopupIds.begin(), _shownHomePopupIds.end(), id) != _shownHomePopupIds.end())
            return false;
        _shownHomePopupIds.push_back(id);
        return true;
    };
    // The || stops at the first winner, so the later checks and their side effects wait for
    // another step. If the session offer wins, the returning mode is still set when the next step
    // reaches CheckReturnFromLevelHome.
    if (wins(CheckToShowSessionStart(), SessionStartId) || wins(CheckToShowSessionStartNoAds(), SessionStartNoAdsId) ||
        wins(CheckReturnFromLevelHome(), ReturnHomeId)) {
        // These three close through TriggerCheckHomePopups, which goes on only when this flag is
        // set. The windows below call CheckToShowHomePopups directly and need no flag.
        triggerCheck = true;
        return;
    }
    if (wins(CheckToShowDailyReward(), DailyRewardId) || wins(CheckToShowRaceOffer(), RaceOfferId) ||
        wins(CheckToShowRaceResult(), RaceResultId))
        return;
    // The daily-challenge offer shows only as the first popup of a run. After a daily reward the
    // list holds 400, so this is skipped and the run ends.
    if (_shownHomePopupIds.empty() && CheckToShowDailyChallengeOffer()) {
        _shownHomePopupIds.push_back(DailyChallengeOfferId);
        return;
    }
    // Nothing new is due, so the run is over and the next one starts with no ids listed.
    _shownHomePopupIds.clear();
}

void MainSceneFlowHandler::TriggerCheckHomePopups() {
    if (!triggerCheck) return;
    // Lowered before the step, since the step may raise it again for the next offer popup.
    triggerCheck = false;
    CheckToShowHomePopups();
}

// A window still loading counts as shown: a step during its load must not start it again (the race result
// grants its reward before its window opens).
bool MainSceneFlowHandler::IsAnyHomePopupsShown() const {
    if (OfferPopupService* offers = OfferPopups(); offers && (offers->IsPopupVisible() || offers->IsRequestRunning())) return true;
    UIRoot* root = uiRoot.Get();
    // Only these four windows hold the chain back; the other lobby windows, such as the settings,
    // are not looked at.
    return root && (Shown(root->RaceResult()) || Shown(root->RaceOffer()) || Shown(root->DailyReward()) ||
                    Shown(root->DailyChallengeOffer()));
}

OfferPopupService* MainSceneFlowHandler::OfferPopups() const {
    // Only a found service is cached. A null result is looked up again on the next call, so
    // live-ops may finish initializing after the lobby starts.
    if (!m_offerPopupService) m_offerPopupService = LiveOpsSystem::FindIfInitialized<OfferPopupService>();
    return m_offerPopupService;
}

NoAdsService* MainSceneFlowHandler::NoAds() const {
    if (!m_noAdsService) m_noAdsService = LiveOpsSystem::FindIfInitialized<NoAdsService>();
    return m_noAdsService;
}

bool MainSceneFlowHandler::ShowOffers(const std::string& placement) {
    OfferPopupService* offers = OfferPopups();
    if (!offers) return false;
    // The offer popup can outlive this handler, so the callback tests the weak lifetime before it
    // touches this.
    return offers->ShowOffers(placement, [this, life = lifetime_.GetWeak()] {
        if (life.Alive()) TriggerCheckHomePopups();
    });
}

bool MainSceneFlowHandler::CheckToShowSessionStart() {
    HomePopupData& data = RuntimeData::HomePopupData();
    if (IsAnyHomePopupsShown() || data.GetPlacementCount(kSessionStart) > 0) return false;
    if (!ShowOffers(kSessionStart)) return false;
    // Counted only once the offers were shown, so a failed attempt can be tried again by a later
    // step.
    data.CountPlacement(kSessionStart);
    return true;
}

bool MainSceneFlowHandler::CheckToShowSessionStartNoAds() {
    HomePopupData& data = RuntimeData::HomePopupData();
    if (IsAnyHomePopupsShown() || (services.productService && services.productService->IsNoAds()) ||
        data.GetPlacementCount(kSessionStartNoAds) > 0)
        return false;
    if (!services.intAdService || !services.intAdService->IsIntAdsUnlocked()) {
        // Counted although nothing is shown, so later steps stop at the count test above even if
        // the ads unlock in the meantime.
        data.CountPlacement(kSessionStartNoAds);
        return false;
    }
    const bool remind = WillRemindNoAds();
    const NoAdsService* noAds = NoAds();
    // A due reminder lets the offer through while a no-ads period is still running. Without one
    // the offer is skipped uncounted and stays open for a later step.
    if (!remind && noAds && noAds->isNoAdsActive) return false;
    if (!ShowOffers(kSessionStartNoAds)) return false;
    data.CountPlacement(kSessionStartNoAds);
    return true;
}

std::optional<std::string> MainSceneFlowHandler::DueNoAdsReminder(bool noAdsActive, engine::TimeSpan left,
                                                                  const std::map<std::string, bool>& given) {
    return GenericPersonalData::DueNoAdsReminder(noAdsActive, left, given);
}

bool MainSceneFlowHandler::WillRemindNoAds() {
    // Reminders concern only players who have had no-ads before; for anyone else nothing is
    // recorded.
    if (!services.currencyService || !services.currencyService->HaveHadNoAds()) return false;
    const NoAdsService* noAds = NoAds();
    return GenericPersonalData::RecordDueNoAdsReminder(noAds && noAds->isNoAdsActive, noAds ? noAds->GetNoAdsTimeLeft() : engine::TimeSpan());
}

// Only the return from a main level has its offers here; the other modes keep their return for their sections.
bool MainSceneFlowHandler::CheckReturnFromLevelHome() {
    const auto from = RuntimeData::HomePopupData().ComingFromLevelType;
    // An empty optional also compares unequal to Default, so this covers the missing mode and
    // makes the dereference below valid.
    if (from != GameplayMode::Default) return false;
    return TryShowComingFromLevel(*from, [this, life = lifetime_.GetWeak()] {
        if (life.Alive()) TriggerCheckHomePopups();
    });
}

bool MainSceneFlowHandler::TryShowComingFromLevel(GameplayMode mode, std::function<void()> callback) {
    const std::string placement = HomePopupData::GetFromGamePlayPlacement(mode);
    // Cleared before any offer is tried, so one return from a level is used once, even when no
    // popup comes of it.
    RuntimeData::HomePopupData().ComingFromLevelType.reset();
    if (placement.empty()) return false;
    OfferPopupService* offers = OfferPopups();
    if (!offers) {
        // There is no popup whose close could run the callback, so it runs here, before the false
        // result is returned.
        if (callback) callback();
        return false;
    }
    return offers->ShowOffers(placement, std::move(callback));
}

bool MainSceneFlowHandler::CheckToShowDailyReward() {
    if (IsAnyHomePopupsShown() || !services.dailyRewardService || !services.dailyRewardService->CanClaim()) return false;
    const int day = services.dailyRewardService->GetCurrentDayIndex();
    if (day < 0) return false;
    std::vector<SimpleGameItem> rewards = services.dailyRewardService->GetClaimReward();
    engine::Log::Info("DailyReward", fmt::format("{} {}", day, rewards.size()));
    // The task is left to run by itself. While the window loads, IsAnyHomePopupsShown already
    // reports it, which keeps later checks from opening another.
    OpenDailyReward(day, std::move(rewards)).Forget();
    return true;
}

bool MainSceneFlowHandler::CheckToShowRaceOffer() {
    if (IsAnyHomePopupsShown() || !services.raceService) return false;
    const RaceData& race = services.raceService->GetCurrentRace();
    if (race.GetRaceStatus() != RaceStatus::Ready || race._isOffered) return false;
    OpenRaceOffer(services.progressService ? services.progressService->LevelNumber() : 0).Forget();
    return true;
}

bool MainSceneFlowHandler::CheckToShowRaceResult() {
    // The handler is needed as well as the service, because it is the one that opens the result
    // window.
    if (IsAnyHomePopupsShown() || !services.raceService || !services.raceHandler) return false;
    if (services.raceService->GetCurrentRace().GetRaceStatus() != RaceStatus::Finished) return false;
    ShowRaceResult().Forget();
    return true;
}

// The device's date, as the old menu's offer has it.
bool MainSceneFlowHandler::CheckToShowDailyChallengeOffer() {
    if (IsAnyHomePopupsShown() || !services.dailyChallengeService) return false;
    // One reading of the clock serves both the win check and the window, so passing midnight
    // during the load cannot mix two days.
    const engine::DateTime now = engine::DateTime::Now();
    if (services.dailyChallengeService->HasWon(now) || !services.dailyChallengeService->IsOfferCanShow()) return false;
    ShowDailyChallengePopup(now).Forget();
    // Marked as soon as the opening starts, without waiting for the window to load.
    services.dailyChallengeService->SetIsOfferShown(true);
    return true;
}

// A popup whose window could not be made has no close to go on from: the run ends there, and the next one
// starts with an empty list.
void MainSceneFlowHandler::EndRun() {
    // A window that fails at once does so inside the step, before its id is listed: cleared when the step ends.
    if (stepDepth > 0) runFailed = true;
    else _shownHomePopupIds.clear();
}

engine::Task<> MainSceneFlowHandler::ShowRaceResult() {
    engine::Task<> result = services.raceHandler->ShowRaceResult([this, life = lifetime_.GetWeak()] {
        if (life.Alive()) CheckToShowHomePopups();
    });
    co_await result;
    UIRoot* root = uiRoot.Get();
    // The awaited task returns no outcome, so the handle is asked instead: a window neither open
    // nor loading will give no close callback, and the run has to end here.
    if (!root || !Shown(root->RaceResult())) EndRun();
}

// The rewards are taken by value, so the coroutine owns them while the window loads.
engine::Task<> MainSceneFlowHandler::OpenDailyReward(int dayIndex, std::vector<SimpleGameItem> rewards) {
    // Without a UI root the handle is null; Window logs that and returns an empty Ref, which leads
    // to EndRun below.
    AddressableUI<DailyRewardWindow>* handle = uiRoot ? uiRoot->DailyReward() : nullptr;
    engine::Ref<DailyRewardWindow> window = co_await Window(*this, handle, "daily reward");
    if (!window) {
        EndRun();
        co_return;
    }
    window->AnimateShow(dayIndex, std::move(rewards), [this, life = lifetime_.GetWeak()] {
        if (life.Alive()) CheckToShowHomePopups();
    });
}

engine::Task<> MainSceneFlowHandler::OpenRaceOffer(int levelNumber) {
    AddressableUI<RaceOfferWindow>* handle = uiRoot ? uiRoot->RaceOffer() : nullptr;
    engine::Ref<RaceOfferWindow> window = co_await Window(*this, handle, "race offer");
    if (!window || !services.raceService) {
        EndRun();
        co_return;
    }
    // The race is fetched again after the load, so no reference from the earlier check is held
    // across the wait.
    window->AnimateShowUnlocked(services.raceService->GetCurrentRace(), levelNumber, [this, life = lifetime_.GetWeak()] {
        if (life.Alive()) CheckToShowHomePopups();
    });
}

engine::Task<> MainSceneFlowHandler::ShowDailyChallengePopup(engine::DateTime dateTime) {
    AddressableUI<DailyChallengeOfferWindow>* handle = uiRoot ? uiRoot->DailyChallengeOffer() : nullptr;
    engine::Ref<DailyChallengeOfferWindow> window = co_await Window(*this, handle, "daily-challenge offer");
    if (!window) {
        EndRun();
        co_return;
    }
    // Closing runs another step, which finds 700 in the list and so cannot make this offer again
    // before the run ends.
    window->AnimateShow(dateTime, [this, life = lifetime_.GetWeak()] {
        if (life.Alive()) CheckToShowHomePopups();
    });
}

}  // namespace kinloom
