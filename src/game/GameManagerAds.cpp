// The game manager's advertisement gates, the interstitial and resume flows, the remote tuning of the ads and
// what the game does when the advertisement managers report.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticManager.h"
#include "analytics/BaseAnalyticClient.h"
#include "app/GenericPopupRequest.h"
#include "app/HomePopupData.h"
#include "app/PopupService.h"
#include "app/RuntimeData.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/task/Awaitables.h"
#include "features/race/GameRaceManager.h"
#include "features/seasonal/GameXmas23Manager.h"
#include "foundation/config/DataEditor.h"
#include "game/EconomyDataService.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "game/PaymentType.h"
#include "game/RewardedGate.h"
#include "game/progress/GameProgressManager.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferPopupService.h"
#include "platform/AppOpenAdManager.h"
#include "platform/BannerAdManager.h"
#include "platform/BaseRemoteConfigManager.h"
#include "platform/IAPManager.h"
#include "platform/IntAdManager.h"
#include "platform/LiveOpsRemoteConfig.h"
#include "platform/RVAdManager.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

namespace {

// The same string is passed to IsCooldown, Show and RecordPlay of the app-open manager. These
// calls have to agree on it, because a play recorded under another placement would not be the one
// the resume checks ask about.
constexpr const char* kAppOpenResume = "app_open_resume";
constexpr const char* kBeforeInterstitial = "BeforeInterstitial";
constexpr const char* kAfterInterstitial = "AfterInterstitial";
constexpr int kAfterInterstitialRepeat = 3;
// The longest the resume loading view waits for an app-open ad to be reported on screen; the splash wait is
// kept within it too.
constexpr float kAppOpenDisplayTimeout = 10;

// Null until the live-ops system has this service initialised. Callers treat null as "no offers"
// and carry on with their flow, so an advertisement break never depends on the service being
// there.
OfferPopupService* OfferPopups() { return LiveOpsSystem::FindIfInitialized<OfferPopupService>(); }

// Gives null until the remote profile is loaded, and may give null after it too, so each getter
// below tests the pointer first and then falls back to the remote config manager.
const config::ExperimentConfigs* Experiments() {
    return LiveOpsRemoteConfig::IsProfileLoaded() ? DataEditor::Configs::ExperimentConfigs.get() : nullptr;
}

void TrackAdRevenue(const char* type, const sdk::ads::AdInfo& info) {
    sdk::liveops::ConfigService::Instance().TrackAdRevenue(type, info.Revenue, info.Placement);
}

}  // namespace

// --- gates ------------------------------------------------------------------------------------------------------

bool GameManager::IsIntAdShowable(kinloom::GameplayMode gameplayMode, int completeLevelNumber) const {
    // Permanent and temporary removal of ads count alike here. A missing shop or currency manager
    // counts as no removal, so ads stay allowed.
    const bool noAds = (_shopManager && _shopManager->IsNoAds()) || (_currencyManager && _currencyManager->IsTempNoAds());
    // Without a progress manager the level just completed stands in for the player's current
    // level.
    const int current = _progressManager ? _progressManager->LevelNumber() : completeLevelNumber;
    const kinloom::IntAdManager* manager = IntAdManager();
    // The manager may be null. Readiness is worked out behind a null test and both are handed on,
    // which leaves the whole decision to the static IsShowableAfterLevel.
    return kinloom::IntAdManager::IsShowableAfterLevel(manager, manager && manager->IsReady(), gameplayMode,
                                                       completeLevelNumber, current, noAds, _intAdStartLevelNumber);
}

// Looks only at the start cooldown and the level, not at whether an ad is loaded or ads were
// bought off. With a start level of 10, level 9 gives false and level 10 gives true. No manager or
// no progress data gives false.
bool GameManager::IsIntAdsUnlocked() const {
    const kinloom::IntAdManager* manager = IntAdManager();
    return manager && !manager->IsStartCooldown() && _progressManager &&
           _progressManager->LevelNumber() >= _intAdStartLevelNumber;
}

// Runs one break in order: offers before the ad, the ad itself, offers after it, then onFinished.
// The placement and the callback are taken by value because the coroutine suspends while the first
// offers are open, when a caller's references could already be gone.
engine::Task<> GameManager::TryShowInterstitial(std::string placement, std::function<void()> onFinished) {
    kinloom::IntAdManager* manager = IntAdManager();
    co_await TryShowBeforeInterstitial();
    // Tested after the first offers and not before them, so a removal of ads bought in one of
    // those offers already spares the player this ad. This exit also skips the offers that follow
    // an ad.
    if ((_shopManager && _shopManager->IsNoAds()) || (_currencyManager && _currencyManager->IsTempNoAds())) {
        if (onFinished) onFinished();
        co_return;
    }
    // An ad that is not ready does not end the break: control drops to the last line, so the
    // offers after the ad and onFinished are still reached.
    if (manager && manager->IsReady()) {
        // The manager calls back once on every outcome: closed, failed to display, or refused by the layer.
        manager->Show(placement, [this, onFinished] { TryShowAfterInterstitial(onFinished); });
        co_return;
    }
    TryShowAfterInterstitial(std::move(onFinished));
}

// The reward callback goes to the gate. The second callback is the fallback for when no video can
// be shown: it logs the placement and opens the info popup. The result is the gate's own answer.
bool GameManager::ShowRewardedOrInfo(const std::string& placement, std::function<void()> onReward) {
    return RewardedGate::Show(RVAdManager(), placement, std::move(onReward), [this, &placement] {
        engine::Log::Info("GameManager", "No rewarded video ready at " + placement);
        RewardedGate::ShowInfoPopup(this);
    });
}

// Turns the callback style of ShowOffers into something a coroutine can await: the request is
// completed by the callback and awaited below. The wait ends only when ShowOffers calls back, so
// that call must come on each path, including when there is nothing to offer.
engine::Task<> GameManager::TryShowBeforeInterstitial() {
    OfferPopupService* popups = OfferPopups();
    if (!popups) co_return;
    auto request = GenericPopupRequest::Request();
    popups->ShowOffers(kBeforeInterstitial, [request] { request->OnFinished(); });
    co_await request->WhenFinished();
}

void GameManager::TryShowAfterInterstitial(std::function<void()> onFinished) {
    // Asked before the placement is counted, so the present visit is not yet in the count when the
    // answer is formed. Swapping the two lines would let each visit count against itself.
    const bool canShow = PopupService::CanShow(kAfterInterstitial, kAfterInterstitialRepeat);
    // Counted even when no offer may be shown, so the number follows the breaks reached and not
    // the popups opened.
    RuntimeData::HomePopupData().CountPlacement(kAfterInterstitial);
    // A refused popup and a missing service both become null here, so they share the one path that
    // calls onFinished straight away.
    OfferPopupService* popups = canShow ? OfferPopups() : nullptr;
    if (!popups) {
        if (onFinished) onFinished();
        return;
    }
    popups->ShowOffers(kAfterInterstitial, [onFinished] {
        if (onFinished) onFinished();
    });
}

// Only the permanent removal of ads hides this banner; the temporary one is not looked at. An
// override level replaces the player's progress. With neither available the level is 0, which
// passes only if the start level is 0 or lower.
bool GameManager::IsBannerAdMenuShowable(std::optional<int> overrideLevelNumber) const {
    if (_shopManager && _shopManager->IsNoAds()) return false;
    const kinloom::BannerAdManager* banner = _bannerAdManager.get();
    if (!banner || !banner->IsEnabledOnMenu()) return false;
    const int level = overrideLevelNumber ? *overrideLevelNumber : _progressManager ? _progressManager->LevelNumber() : 0;
    return level >= banner->StartLevelNumber();
}

bool GameManager::IsBannerAdGameShowable(kinloom::GameplayMode gameplayMode, int levelNumber) const {
    if (_shopManager && _shopManager->IsNoAds()) return false;
    // Modes other than Default skip both the start level and the manager test. In Default mode a
    // missing manager means no banner, and with a start level of 5, level 5 is the first to show
    // one.
    if (gameplayMode != kinloom::GameplayMode::Default) return true;
    return _bannerAdManager && levelNumber >= _bannerAdManager->StartLevelNumber();
}

// Picks boots at a fixed step from the start boot. With a start of 3 and a step of 2, boots 3, 5
// and 7 qualify: boot 7 gives (7 - 3) % 2 = 0, while boot 6 gives 1. Boots before the start are
// refused first, so the remainder is never taken of a negative number.
bool GameManager::IsAppOpenBootShowable(int bootCount) const {
    if (_shopManager && _shopManager->IsNoAds()) return false;
    if (bootCount < _appOpenAdBootStartCount) return false;
    // A remote step of 0 or less would divide by zero: then only the start boot itself qualifies.
    if (_appOpenAdBootStep <= 0) return bootCount == _appOpenAdBootStartCount;
    // Widened to 64 bits because the start count can be set remotely: a large negative value such
    // as -2000000000 against boot 200000000 gives a difference that no longer fits in an int.
    return (static_cast<int64_t>(bootCount) - _appOpenAdBootStartCount) % _appOpenAdBootStep == 0;
}

bool GameManager::IsStoreReviewShowable(int completeLevelNumber) const {
    return completeLevelNumber == _storeReviewLevelNumber;
}

// --- remote tuning ------------------------------------------------------------------------------------------------

float GameManager::GetIntCooldown(float defaultVal) const {
    // An experiment value of 1 or more wins, then the remote key, then the default. An experiment
    // value of 30 gives 30.0 whatever the remote key says; 0 counts as not set and moves on to the
    // remote key.
    if (const auto* e = Experiments(); e && e->InterstitialCooldown >= 1) return static_cast<float>(e->InterstitialCooldown);
    return _remoteConfigManager ? _remoteConfigManager->GetFloatValue("interstitial_cooldown", defaultVal) : defaultVal;
}

int GameManager::GetIntUnlock(int defaultVal) const {
    // Same order of sources as the cooldown. Zero or a negative level in the experiment means not
    // set, so an experiment cannot use 0 to unlock ads from the start.
    if (const auto* e = Experiments(); e && e->InterstitialUnlockLevel > 0) return e->InterstitialUnlockLevel;
    return _remoteConfigManager ? _remoteConfigManager->GetIntValue("int_start_level_android", defaultVal) : defaultVal;
}

float GameManager::GetAppResumeMinPause(float defaultVal) const {
    // Unlike the two getters above, negative experiment values are accepted. A value of -1 reaches
    // _appOpenAdMinPauseDuration and makes TryResumeAppOpenAd return at once, which turns the
    // resume ad off. Only 0 means not set.
    if (const auto* e = Experiments(); e && e->AppResumeMinPause != 0) return static_cast<float>(e->AppResumeMinPause);
    return _remoteConfigManager ? _remoteConfigManager->GetFloatValue("appopen_min_pause_duration", defaultVal) : defaultVal;
}

// Can run again on each configuration update. Nearly every lookup passes the value now in use as
// its default, so a key that is absent leaves the setting as it was instead of resetting it.
void GameManager::OnABRemoteConfigUpdated() {
    BaseRemoteConfigManager* remote = _remoteConfigManager.get();
    if (!remote) return;
    // The cohort is reported at most once per game manager. The flag is set even when the
    // experiment name is empty, so a name that arrives with a later update is not sent.
    if (!_isABTestInitialized) {
        const std::string name = remote->GetStringValue("experiment_name", "");
        const std::string cohort = remote->GetStringValue("experiment_cohort", "");
        if (!name.empty() && _analyticManager)
            _analyticManager->Send([&](BaseAnalyticClient& c) { c.CohortStart(name, cohort); });
        _isABTestInitialized = true;
    }
    // All three interstitial managers are tuned, not just the one in use, and each falls back to
    // its own present interval.
    for (kinloom::IntAdManager* m : {_intAdManager.get(), _intWaterfallControlAdManager.get(), _intWaterfallEnabledAdManager.get()})
        if (m) m->SetCooldownInterval(GetIntCooldown(m->CooldownInterval()));
    _isResetIntAfterRV = remote->GetBoolValue("interstitial_reset_after_rv", _isResetIntAfterRV);
    _intAdStartLevelNumber = GetIntUnlock(_intAdStartLevelNumber);
    if (_bannerAdManager)
        _bannerAdManager->SetIsEnabledOnMenu(remote->GetBoolValue("banner_menu_enabled", _bannerAdManager->IsEnabledOnMenu()));
    _appOpenAdBootStartCount = remote->GetIntValue("appopen_boot_start_count", _appOpenAdBootStartCount);
    _appOpenAdBootStep = remote->GetIntValue("appopen_boot_step", _appOpenAdBootStep);
    // The app-open manager takes its cooldown from the same experiment value and remote key as the
    // interstitials, with its own interval as the fallback.
    if (_appOpenAdManager) _appOpenAdManager->SetCooldownInterval(GetIntCooldown(_appOpenAdManager->CooldownInterval()));
    _appOpenAdMinPauseDuration = GetAppResumeMinPause(_appOpenAdMinPauseDuration);
    const float splash = remote->GetFloatValue("appopen_splash_duration", _appOpenAdSplashWaitDelay);
    // The finite test comes first because clamp would pass a NaN through unchanged. A value that
    // is not finite keeps the previous delay; 25 becomes 10 and -1 becomes 0.
    if (std::isfinite(splash)) _appOpenAdSplashWaitDelay = std::clamp(splash, 0.f, kAppOpenDisplayTimeout);
    // The enum travels as its integer value in both directions, with the present payment type as
    // the default.
    if (_raceManager)
        _raceManager->_paymentType =
            static_cast<PaymentType>(remote->GetIntValue("race_payment_type", static_cast<int>(_raceManager->_paymentType)));
    if (_xmas23Manager) {
        _xmas23Manager->SetEventStartDate(remote->GetIntValue("xmas23_start_date", _xmas23Manager->EventStartDate()));
        _xmas23Manager->SetEventDuration(remote->GetIntValue("xmas23_duration", _xmas23Manager->EventDuration()));
    }
}

// --- resume app-open advertisement ------------------------------------------------------------------------------

void GameManager::TryResumeAppOpenAd() {
    // A negative minimum pause switches the feature off. The flag is raised while an ad or a
    // purchase is under way, so coming back from one of those is not taken for a return to the
    // game.
    if (_appOpenAdMinPauseDuration < 0 || appOpenPaused) return;
    const double pause = _lastPauseTime ? (engine::DateTime::Now() - *_lastPauseTime).TotalSeconds() : 0;
    engine::Log::Info(engine::Format("<color=green>[AppFocus] AdStartLevel {0} | PauseDuration{1} >= NeededDuration{2}</color>",
                                     _intAdStartLevelNumber, pause, _appOpenAdMinPauseDuration));
    // The missing time is tested on its own because the pause is then reported as 0, and with a
    // needed duration of 0 the comparison alone would let it through.
    if (!_lastPauseTime || pause < _appOpenAdMinPauseDuration) return;
    if ((_shopManager && _shopManager->IsNoAds()) || (_currencyManager && _currencyManager->IsTempNoAds())) return;
    // The comparison is strict: with a start level of 10, level 10 stops here and level 11 goes
    // on, whereas IsIntAdsUnlocked already accepts level 10.
    if (!_progressManager || _progressManager->LevelNumber() <= _intAdStartLevelNumber) return;
    if (!_appOpenAdManager || _appOpenAdManager->IsCooldown(kAppOpenResume)) return;
    const kinloom::IntAdManager* manager = IntAdManager();
    // The resume ad also respects both interstitial cooldowns, so it does not follow closely on an
    // interstitial. With no interstitial manager there is no resume ad.
    if (!manager || manager->IsCooldown() || manager->IsStartCooldown()) return;
    // Started without being awaited; the caller continues while the loading view and the ad run on
    // their own.
    ShowLoadingAndTryShowAppOpenAd().Forget();
}

engine::Task<> GameManager::ShowLoadingAndTryShowAppOpenAd() {
    co_await engine::Delay(0.15);
    // The manager and its cooldown are looked at again after each suspension that matters, because
    // the answers given to TryResumeAppOpenAd may have changed during the delay.
    if (!_appOpenAdManager) co_return;
    if (_appOpenAdManager->IsCooldown(kAppOpenResume)) {
        engine::Log::Info("<color=red>[AppFocus] Cooldown</color>");
        co_return;
    }
    ShowLoadingAppOpen();
    // The loading view is already up during this delay, which also gives an ad still loading some
    // time to become ready before the test below.
    co_await engine::Delay(_appOpenAdSplashWaitDelay);
    if (!_appOpenAdManager) co_return;
    if (_appOpenAdManager->IsReady()) {
        // The view is hidden once: by the ad's end, or here when the ad is refused or never reported on screen
        // (an ad that turns up after that must not hide a loading view someone else has shown since).
        auto pending = std::make_shared<bool>(true);
        // Copied into the manager's callback as well as used below. The flag is shared, so both
        // copies see one state, and it stays alive for a callback that arrives after this
        // coroutine has ended.
        auto hide = [this, pending] {
            if (std::exchange(*pending, false)) HideLoading();
        };
        kinloom::AppOpenAdManager* manager = _appOpenAdManager.get();
        // Read before Show, so an ad reported on screen during that very call is still noticed: a
        // count going from 4 to 5 ends the wait at once.
        const int displays = manager->DisplayCount();
        if (!manager->Show(kAppOpenResume, hide)) {
            hide();
            co_return;
        }
        // The owned pointer is compared first, so the count is read only while this manager is
        // still the one in place. Unscaled time keeps a changed game speed from stretching or
        // shrinking the limit.
        auto onScreen = engine::WaitUntil(
            [this, manager, displays] { return _appOpenAdManager.get() != manager || manager->DisplayCount() != displays; },
            kAppOpenDisplayTimeout, engine::CancelToken(), engine::TimeKind::Unscaled);
        const bool displayed = co_await onScreen;
        // Both conditions are needed. An ad on screen leaves the hiding to its end callback, and a
        // cleared flag means the view was already hidden during the wait.
        if (!displayed && *pending) {
            engine::Log::Warning("GameManager", "[AppFocus] No app-open ad on screen after 10 s: loading view hidden");
            hide();
        }
        co_return;
    }
    engine::Log::Info("<color=red>[AppFocus] NotReady</color>");
    HideLoading();
}

// --- pause signals -----------------------------------------------------------------------------------------------

void GameManager::SubscribeAppOpenPausedSignals() {
    if (_isAppOpenPausedSubscribed) return;
    _isAppOpenPausedSubscribed = true;
    // Holds only the game manager's pointer and is copied into each handler, so the handlers do
    // not depend on this local.
    auto set = [this](bool paused) { appOpenPaused = paused; };
    using sdk::ads::AdInfo;
    // The interstitial manager in use is looked up once and remembered; the handlers belong to
    // that one and do not move if another manager is chosen later.
    _appOpenPauseSource = IntAdManager();
    if (kinloom::IntAdManager* m = _appOpenPauseSource) {
        m->GlobalStartCallback.Add(*this, [set](kinloom::IntAdManager*) { set(true); });
        m->GlobalEndCallback.Add(*this, [set](kinloom::IntAdManager*, const AdInfo&) { set(false); });
        m->GlobalShowFailCallback.Add(*this, [set](kinloom::IntAdManager*, const AdInfo&) { set(false); });
    }
    if (kinloom::RVAdManager* m = _rvAdManager.get()) {
        m->GlobalStartCallback.Add(*this, [set](kinloom::RVAdManager*) { set(true); });
        // Raised at the start and again when the video shows. Setting it twice is harmless, as one
        // end or failure lowers it.
        m->GlobalShowCallback.Add(*this, [set](kinloom::RVAdManager*, const AdInfo&) { set(true); });
        m->GlobalEndCallback.Add(*this, [set](kinloom::RVAdManager*, const AdInfo&) { set(false); });
        m->GlobalShowFailCallback.Add(*this, [set](kinloom::RVAdManager*, const AdInfo&) { set(false); });
    }
    IAPManager::OnPurchaseStart().Add(*this, [set](const sdk::store::Product*) { set(true); });
    IAPManager::OnPurchaseFailure().Add(*this, [set](IAPManager::FailureReason) { set(false); });
    IAPManager::OnPurchaseSuccess().Add(*this, [set](const sdk::store::Product&) { set(false); });
    if (kinloom::AppOpenAdManager* m = _appOpenAdManager.get()) {
        m->GlobalStartCallback.Add(*this, [set](kinloom::AppOpenAdManager*) { set(true); });
        m->GlobalEndCallback.Add(*this, [set](kinloom::AppOpenAdManager*, const AdInfo&) { set(false); });
        m->GlobalShowFailCallback.Add(*this, [set](kinloom::AppOpenAdManager*, const AdInfo&) { set(false); });
    }
}

// --- manager callbacks --------------------------------------------------------------------------------------------

void GameManager::SubscribeAdManagerCallbacks() {
    using sdk::ads::AdInfo;
    // A plain pointer is copied into each manager, with no ownership, so the analytics manager has
    // to outlive their use of it.
    kinloom::AnalyticManager* analytics = _analyticManager.get();
    for (kinloom::IntAdManager* m : {_intAdManager.get(), _intWaterfallControlAdManager.get(), _intWaterfallEnabledAdManager.get()})
        if (m) m->_analyticManager = analytics;
    if (_rvAdManager) _rvAdManager->_analyticManager = analytics;
    if (_bannerAdManager) _bannerAdManager->_analyticManager = analytics;
    if (_appOpenAdManager) _appOpenAdManager->_analyticManager = analytics;
    if (auto* b = _bannerAdManager.get()) {
        b->GlobalLoadCallback.Add(*this, [this](kinloom::BannerAdManager* m, const AdInfo& i) { OnBannerManagerLoad(m, i); });
        b->GlobalLoadFailCallback.Add(*this, [this](kinloom::BannerAdManager* m) { OnBannerManagerLoadFail(m); });
        b->GlobalShowCallback.Add(*this, [this](kinloom::BannerAdManager* m) { OnBannerManagerShow(m); });
    }
    // Each interstitial manager is wired, so whichever one shows an ad reaches the same handlers,
    // which learn the sender from their first argument.
    for (kinloom::IntAdManager* a : {_intAdManager.get(), _intWaterfallControlAdManager.get(), _intWaterfallEnabledAdManager.get()}) {
        if (!a) continue;
        a->GlobalLoadCallback.Add(*this, [this](kinloom::IntAdManager* m, const AdInfo& i) { OnIntManagerLoad(m, i); });
        a->GlobalLoadFailCallback.Add(*this, [this](kinloom::IntAdManager* m) { OnIntManagerLoadFail(m); });
        a->GlobalShowCallback.Add(*this, [this](kinloom::IntAdManager* m, const AdInfo& i) { OnIntManagerShow(m, i); });
        a->GlobalShowFailCallback.Add(*this, [this](kinloom::IntAdManager* m, const AdInfo& i) { OnIntManagerShowFail(m, i); });
        a->GlobalEndCallback.Add(*this, [this](kinloom::IntAdManager* m, const AdInfo& i) { OnIntManagerEnd(m, i); });
        a->GlobalClickCallback.Add(*this, [this](kinloom::IntAdManager* m, const AdInfo& i) { OnIntManagerClick(m, i); });
    }
    if (auto* a = _appOpenAdManager.get()) {
        a->GlobalLoadCallback.Add(*this, [this](kinloom::AppOpenAdManager* m, const AdInfo& i) { OnAppOpenManagerLoad(m, i); });
        a->GlobalLoadFailCallback.Add(*this, [this](kinloom::AppOpenAdManager* m) { OnAppOpenManagerLoadFail(m); });
        a->GlobalShowCallback.Add(*this, [this](kinloom::AppOpenAdManager* m, const AdInfo& i) { OnAppOpenManagerShow(m, i); });
        a->GlobalShowFailCallback.Add(*this, [this](kinloom::AppOpenAdManager* m, const AdInfo& i) { OnAppOpenManagerShowFail(m, i); });
        a->GlobalEndCallback.Add(*this, [this](kinloom::AppOpenAdManager* m, const AdInfo& i) { OnAppOpenManagerEnd(m, i); });
        a->GlobalClickCallback.Add(*this, [this](kinloom::AppOpenAdManager* m, const AdInfo& i) { OnAppOpenManagerClick(m, i); });
    }
    if (auto* a = _rvAdManager.get()) {
        a->GlobalLoadCallback.Add(*this, [this](kinloom::RVAdManager* m, const AdInfo& i) { OnRVManagerLoad(m, i); });
        a->GlobalLoadFailCallback.Add(*this, [this](kinloom::RVAdManager* m) { OnRVManagerLoadFail(m); });
        a->GlobalShowCallback.Add(*this, [this](kinloom::RVAdManager* m, const AdInfo& i) { OnRVManagerShow(m, i); });
        a->GlobalShowFailCallback.Add(*this, [this](kinloom::RVAdManager* m, const AdInfo& i) { OnRVManagerShowFail(m, i); });
        a->GlobalEndCallback.Add(*this, [this](kinloom::RVAdManager* m, const AdInfo& i) { OnRVManagerEnd(m, i); });
        a->GlobalClickCallback.Add(*this, [this](kinloom::RVAdManager* m, const AdInfo& i) { OnRVManagerClick(m, i); });
    }
    // Only later updates arrive this way; nothing here applies a configuration that was already
    // fetched.
    if (_remoteConfigManager) _remoteConfigManager->ConfigsUpdatedCallback.Add(*this, [this] { OnABRemoteConfigUpdated(); });
}

void GameManager::OnBannerManagerLoad(kinloom::BannerAdManager*, const sdk::ads::AdInfo&) {}
void GameManager::OnBannerManagerLoadFail(kinloom::BannerAdManager*) {}
void GameManager::OnBannerManagerShow(kinloom::BannerAdManager*) {}

void GameManager::OnIntManagerLoad(kinloom::IntAdManager*, const sdk::ads::AdInfo&) {}
void GameManager::OnIntManagerClick(kinloom::IntAdManager*, const sdk::ads::AdInfo&) {}

void GameManager::OnIntManagerLoadFail(kinloom::IntAdManager*) {
    if (_analyticManager) _analyticManager->Send([](BaseAnalyticClient& c) { c.InterstitialLoadFail(); });
}

void GameManager::OnIntManagerShow(kinloom::IntAdManager* manager, const sdk::ads::AdInfo& info) {
    if (!_analyticManager || !manager) return;
    // Captures by reference, which relies on Send running the callback before it returns. The
    // placement and count are read from the manager at that moment, so they describe the ad being
    // reported.
    _analyticManager->Send([&](BaseAnalyticClient& c) { c.InterstitialShow(manager->CurrentPlacement(), manager->ShowCount(), info.NetworkName); });
}

void GameManager::OnIntManagerShowFail(kinloom::IntAdManager* manager, const sdk::ads::AdInfo& info) {
    if (!_analyticManager || !manager) return;
    _analyticManager->Send([&](BaseAnalyticClient& c) { c.InterstitialShowFail(manager->CurrentPlacement(), info.NetworkName); });
}

// Revenue is reported when the ad ends and not when it appears, so an ad that fails to show adds
// none.
void GameManager::OnIntManagerEnd(kinloom::IntAdManager*, const sdk::ads::AdInfo& info) { TrackAdRevenue("interstitial", info); }

void GameManager::OnAppOpenManagerLoad(kinloom::AppOpenAdManager*, const sdk::ads::AdInfo&) {}
void GameManager::OnAppOpenManagerClick(kinloom::AppOpenAdManager*, const sdk::ads::AdInfo&) {}

void GameManager::OnAppOpenManagerLoadFail(kinloom::AppOpenAdManager*) {
    if (_analyticManager) _analyticManager->Send([](BaseAnalyticClient& c) { c.IntOpenLoadFail(); });
}

void GameManager::OnAppOpenManagerShow(kinloom::AppOpenAdManager* manager, const sdk::ads::AdInfo& info) {
    if (!_analyticManager || !manager) return;
    _analyticManager->Send([&](BaseAnalyticClient& c) { c.IntOpenShow(manager->CurrentPlacement(), info.NetworkName); });
}

void GameManager::OnAppOpenManagerShowFail(kinloom::AppOpenAdManager* manager, const sdk::ads::AdInfo& info) {
    if (!_analyticManager || !manager) return;
    _analyticManager->Send([&](BaseAnalyticClient& c) { c.IntOpenShowFail(manager->CurrentPlacement(), info.NetworkName); });
}

void GameManager::OnAppOpenManagerEnd(kinloom::AppOpenAdManager*, const sdk::ads::AdInfo& info) {
    // A finished app-open ad is also recorded as a play on the interstitial manager in use, whose
    // cooldown TryResumeAppOpenAd consults.
    if (kinloom::IntAdManager* m = IntAdManager()) m->RecordPlay();
    // App-open revenue goes out under the same type as interstitial revenue, so the two can be
    // told apart only by placement.
    TrackAdRevenue("interstitial", info);
}

void GameManager::OnRVManagerLoad(kinloom::RVAdManager*, const sdk::ads::AdInfo&) {}
void GameManager::OnRVManagerClick(kinloom::RVAdManager*, const sdk::ads::AdInfo&) {}

void GameManager::OnRVManagerLoadFail(kinloom::RVAdManager*) {
    if (_analyticManager) _analyticManager->Send([](BaseAnalyticClient& c) { c.RVLoadFail(); });
}

void GameManager::OnRVManagerShow(kinloom::RVAdManager* manager, const sdk::ads::AdInfo& info) {
    if (!_analyticManager || !manager) return;
    _analyticManager->Send([&](BaseAnalyticClient& c) { c.RVShow(manager->CurrentPlacement(), manager->ShowCount(), info.NetworkName); });
}

void GameManager::OnRVManagerShowFail(kinloom::RVAdManager* manager, const sdk::ads::AdInfo& info) {
    if (!_analyticManager || !manager) return;
    _analyticManager->Send([&](BaseAnalyticClient& c) { c.RVShowFail(manager->CurrentPlacement(), info.NetworkName); });
}

void GameManager::OnRVManagerEnd(kinloom::RVAdManager*, const sdk::ads::AdInfo& info) {
    // Whether a rewarded video counts as an interstitial play is tunable through
    // interstitial_reset_after_rv.
    if (_isResetIntAfterRV)
        if (kinloom::IntAdManager* m = IntAdManager()) m->RecordPlay();
    // Not tied to that setting: a rewarded video is always recorded for the resume placement when
    // the app-open manager exists.
    if (_appOpenAdManager) _appOpenAdManager->RecordPlay(kAppOpenResume);
    TrackAdRevenue("rewarded", info);
}

}  // namespace kinloom
