/*
 * Connects the race's lobby button and windows to the race service, advertisements, coins and
 * analytics. A click refreshes the race and opens the window that fits its status. Joining is paid
 * for first, by coins or an advertisement, then recorded by the service, reported, and followed by
 * the matchmaking animation. Windows are loaded asynchronously, so the show methods are coroutines
 * that stop when no window comes back. The handler keeps no race state of its own and asks the
 * service for the current record each time.
 */
#include "features/race/RaceHandler.h"

#include <string>

#include "analytics/AnalyticService.h"
#include "app/CurrencyService.h"
#include "app/LocalReposService.h"
#include "app/ProductService.h"
#include "app/ProgressService.h"
#include "app/RaceService.h"
#include "app/signals/OpenOutOfCoinsSignal.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/di/LifetimeScope.h"
#include "engine/tween/TweenAwait.h"
#include "features/race/RaceConfigRepo.h"
#include "features/race/RaceCooldownWindow.h"
#include "features/race/RaceData.h"
#include "features/race/RaceOfferWindow.h"
#include "features/race/RaceProgressWindow.h"
#include "features/race/RaceResultClaim.h"
#include "features/race/RaceResultWindow.h"
#include "features/stories_skins_shop/AdInfoOpener.h"
#include "lobby/UIRoot.h"
#include "platform/RvAdService.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Race";

// The window of a handle, made on first use; an empty Ref, logged, when the scene has none or it cannot be made.
template <class W>
engine::Task<engine::Ref<W>> WindowOf(engine::TaskOwner, AddressableUI<W>* handle, std::string what) {
    engine::Ref<W> window;
    if (handle) window = co_await handle->GetAsync();
    // Covers both a missing handle and a load that gave nothing; callers then only need to test
    // the Ref.
    if (!window) engine::Log::Error(kTag, "No " + what + " window: nothing is shown");
    co_return window;
}
}  // namespace

RaceHandler::RaceHandler(const Services& s)
    : uiRoot(s.uiRoot),
      raceService(s.raceService),
      productService(s.productService),
      analyticService(s.analyticService),
      rvAdService(s.rvAdService),
      currencyService(s.currencyService),
      progressService(s.progressService),
      localRepos(s.localRepos),
      openOutOfCoins(s.openOutOfCoins) {}

// The race service is the one required dependency, resolved by reference and used without null
// checks. The others come from TryResolve and may be null, so their uses must stay guarded.
std::unique_ptr<RaceHandler> RaceHandler::Make(engine::di::LifetimeScope& scope) {
    return std::make_unique<RaceHandler>(Services{.uiRoot = scope.TryResolve<UIRoot>(),
                                                  .raceService = &scope.Resolve<RaceService>(),
                                                  .productService = scope.TryResolve<ProductService>(),
                                                  .analyticService = scope.TryResolve<AnalyticService>(),
                                                  .rvAdService = scope.TryResolve<RvAdService>(),
                                                  .currencyService = scope.TryResolve<CurrencyService>(),
                                                  .progressService = scope.TryResolve<ProgressService>(),
                                                  .localRepos = scope.TryResolve<LocalReposService>(),
                                                  .openOutOfCoins = scope.TryResolve<engine::MessageBus>()});
}

// Without a progress service the level reads as 0, and JoinRace passes that same number on as the
// join level.
int RaceHandler::LevelNumber() const { return progressService ? progressService->LevelNumber() : 0; }

void RaceHandler::OnRaceButtonClicked() {
    // Refreshing comes first, so the status that picks the window is read from the updated record.
    raceService->RefreshRaceData();
    ShowWindowFor(raceService->GetCurrentRace().GetRaceStatus());
}

void RaceHandler::ShowWindowFor(RaceStatus status) {
    switch (status) {
        case RaceStatus::Locked: ShowLocked().Forget(); break;
        case RaceStatus::Ready: ShowUnlocked().Forget(); break;
        case RaceStatus::InProgress: ShowProgress().Forget(); break;
        // No follow-up is needed when the result is opened from the button, hence the null
        // callback.
        case RaceStatus::Finished: ShowRaceResult(nullptr).Forget(); break;
        case RaceStatus::InCooldown:
        case RaceStatus::OverCooldown: ShowRaceCooldown().Forget(); break;
        default: engine::Log::Info(kTag, "No race window for status " + std::to_string(static_cast<int>(status)));
    }
}

engine::Task<> RaceHandler::ShowLocked() {
    const RaceConfigRepo* config = raceService->RaceConfig();
    // The catalogue stores the level to complete, while the window shows the one after it: 10
    // gives 11. Without a catalogue the default of a fresh RaceConfigRepo is used.
    const int unlockLevel = (config ? config->_minLevelCompleteNumber : RaceConfigRepo{}._minLevelCompleteNumber) + 1;
    engine::Ref<RaceOfferWindow> window = co_await WindowOf(*this, uiRoot ? uiRoot->RaceOffer() : nullptr, "race offer");
    if (window) window->AnimateShowLocked(unlockLevel, nullptr);
}

// The race is read again once the window is there: a load spans frames, and a restored save replaces the record.
engine::Task<> RaceHandler::ShowUnlocked() {
    engine::Ref<RaceOfferWindow> window = co_await WindowOf(*this, uiRoot ? uiRoot->RaceOffer() : nullptr, "race offer");
    if (window) window->AnimateShowUnlocked(raceService->GetCurrentRace(), LevelNumber(), nullptr);
}

engine::Task<> RaceHandler::ShowProgress() {
    engine::Ref<RaceProgressWindow> window =
        co_await WindowOf(*this, uiRoot ? uiRoot->RaceProgress() : nullptr, "race progress");
    if (window) window->AnimateShowProgress(raceService->GetCurrentRace(), raceService->RaceConfig());
}

engine::Task<> RaceHandler::ShowRaceCooldown() {
    engine::Ref<RaceCooldownWindow> window =
        co_await WindowOf(*this, uiRoot ? uiRoot->RaceCooldown() : nullptr, "race cooldown");
    if (window) window->AnimateShow(raceService->GetCurrentRace());
}

engine::Task<> RaceHandler::AnimateShowMatchmaking() {
    engine::Ref<RaceProgressWindow> window =
        co_await WindowOf(*this, uiRoot ? uiRoot->RaceProgress() : nullptr, "race progress");
    if (!window) co_return;
    engine::tween::Sequence matchmaking = window->AnimateShowMatchmaking(raceService->GetCurrentRace(), raceService->RaceConfig());
    // Awaiting the sequence keeps this task running until the animation is over, not just until it
    // starts.
    co_await engine::tween::Await(matchmaking);
}

// The namespace qualifier is needed: inside this method the bare name would find the member and
// not the free function.
void RaceHandler::OpenAdInfoWindow() { kinloom::OpenAdInfoWindow(*this, uiRoot, kTag).Forget(); }

engine::Task<> RaceHandler::ShowRaceResult(std::function<void()> onHide) {
    // The claim is taken before the window is awaited, so a slow or failed load does not hold it
    // back. The callback hands the reward to the product service.
    std::optional<RaceResultClaim> claim = RaceResultClaim::Take(*raceService, [this](const GameItem& reward) {
        if (productService) productService->ProcessReward(reward, true);
    });
    if (!claim) {
        engine::Log::Info(kTag, "The race result is already taken: nothing to show");
        // No window will open to call onHide later, so it runs now and the caller can carry on.
        if (onHide) onHide();
        co_return;
    }
    // Reported before the window loads, so the result is sent even if the window cannot be made.
    if (AnalyticService* analytics = analyticService.Get())
        analytics->Send([&](BaseAnalyticClient& c) { claim->Report(c); });
    engine::Ref<RaceResultWindow> window =
        co_await WindowOf(*this, uiRoot ? uiRoot->RaceResult() : nullptr, "race result");
    if (window) window->AnimateShow(claim->items, claim->playerRank, std::move(onHide));
}

void RaceHandler::OnRaceOfferShow() {
    // The flag is set once per race record; showing the offer again does not call the service.
    if (!raceService->GetCurrentRace()._isOffered) raceService->SetCurrentRaceAsOffered();
}

void RaceHandler::OnRaceOfferJoinClicked() {
    const RaceData& race = raceService->GetCurrentRace();
    // The offer may have stayed on screen while the race changed, so the status is tested before
    // any payment starts.
    if (race.GetRaceStatus() != RaceStatus::Ready) {
        engine::Log::Warning(kTag, "The race is no longer open to joining");
        return;
    }
    switch (race._paymentType) {
        case PaymentType::Ads:
            // Nothing is joined yet: JoinRace runs from the reward callback, and it tests the
            // status again because time has passed.
            ShowRewardedOrInfo(*this, uiRoot, rvAdService, JoinPlacement, kTag, "", [this] { JoinRace(); });
            return;
        case PaymentType::HardCurrency: {
            const int cost = race._paymentCost;
            // A missing currency service counts as a balance of 0, so a race with a price above 0
            // cannot be joined for free.
            const int balance = currencyService ? currencyService->HardCurrency() : 0;
            if (balance < cost) {
                // The signal carries the shortfall, not the price: with 30 coins and a cost of 50
                // it asks for 20.
                if (openOutOfCoins) openOutOfCoins->Publish(OpenOutOfCoinsSignal(cost - balance, JoinPlacement));
                return;
            }
            // The null check still matters here, because a cost of 0 gets past the balance test
            // without a service.
            if (currencyService) currencyService->AddHardCurrency(-cost, true);
            JoinRace();
            return;
        }
        case PaymentType::None: JoinRace(); return;
        // FromJson casts the stored number without checking it, so a value outside the handled
        // kinds can arrive here; it is logged and the race stays unjoined.
        default:
            engine::Log::Warning(kTag, "A race of price kind " + std::to_string(static_cast<int>(race._paymentType)) +
                                           " cannot be joined");
    }
}

// The common end of the free, coin and advertisement paths. It does not charge anything, so a
// caller must settle the price first.
void RaceHandler::JoinRace() {
    // The advertisement's reward can come after the race moved on.
    if (raceService->GetCurrentRace().GetRaceStatus() != RaceStatus::Ready) {
        engine::Log::Warning(kTag, "The race is no longer open to joining");
        return;
    }
    raceService->JoinCurrentRace(LevelNumber());
    // Read after the join, so the report describes the race as the service left it.
    const RaceData& race = raceService->GetCurrentRace();
    const int joinCount = raceService->JoinRaceCount();
    engine::Log::Info(kTag, "Joined race " + std::to_string(joinCount));
    if (AnalyticService* analytics = analyticService.Get())
        analytics->Send([&](BaseAnalyticClient& c) { c.JoinRace(joinCount, race._paymentType, race._paymentCost); });
    // The steps are chained so that matchmaking starts after the offer has finished hiding. When
    // no offer is open the sequence holds only the callback, and matchmaking still starts.
    engine::tween::Sequence then = engine::tween::MakeSequence(*this);
    if (AddressableUI<RaceOfferWindow>* handle = uiRoot ? uiRoot->RaceOffer() : nullptr; handle && handle->IsOpen())
        if (RaceOfferWindow* offer = handle->Get()) then.Append(offer->AnimateHide());
    then.AppendCallback(*this, [this] { AnimateShowMatchmaking().Forget(); });
}

// Only asks for the advertisement; the cooldown is skipped by the callback below once the reward
// is granted.
void RaceHandler::SkipCooldown() {
    ShowRewardedOrInfo(*this, uiRoot, rvAdService, SkipPlacement, kTag, "", [this] { SkipRaceCooldown(); });
}

void RaceHandler::SkipRaceCooldown() {
    raceService->SkipRaceCooldown();
    // An already open window is hidden, and none is loaded just to be closed.
    if (AddressableUI<RaceCooldownWindow>* handle = uiRoot ? uiRoot->RaceCooldown() : nullptr; handle && handle->IsOpen())
        if (RaceCooldownWindow* window = handle->Get()) window->AnimateHide();
    const int joinCount = raceService->JoinRaceCount();
    if (AnalyticService* analytics = analyticService.Get())
        analytics->Send([&](BaseAnalyticClient& c) { c.SkipRaceCooldown(joinCount); });
}

// Passes on only a Finished race. One still running is left alone, and one already flagged as
// ended reads as a cooldown status, so a repeated call does nothing.
void RaceHandler::EndRace() {
    if (raceService->GetCurrentRace().GetRaceStatus() == RaceStatus::Finished) raceService->EndRace();
}

}  // namespace kinloom
