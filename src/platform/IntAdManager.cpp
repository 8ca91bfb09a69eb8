/*
 * Decides when an interstitial may show and turns shared SDK events into this manager's own
 * callbacks. A request goes through Show or ShowThroughLayer, which count it and raise the start
 * callback; the outcome arrives later through the handlers of ListenToSdk, filtered by ad unit
 * because several managers can hear the same events. Those handlers also stamp the last play time,
 * which the cooldown tests read.
 */
#include "platform/IntAdManager.h"

#include <charconv>

#include "analytics/AnalyticFrontEnd.h"
#include "app/Clock.h"
#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "engine/Prefs.h"
#include "game/EconomyDataService.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"

namespace kinloom {

IntAdManager::IntAdManager(std::string name) : _name(std::move(name)) {}
IntAdManager::~IntAdManager() = default;

void IntAdManager::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    _showCount.Load();
}

bool IntAdManager::Show(const std::string& placement, std::function<void()> hiddenCallback, const engine::Json&) {
    RuntimeData::GameplayStats().IncrementInterWatched();
    // Start listeners run before the placement is stored, so CurrentPlacement() still gives them
    // the previous request's.
    GlobalStartCallback.Invoke(this);
    _currentPlacement = placement;
    if (hiddenCallback) hiddenCallback();
    return true;
}

bool IntAdManager::ShowThroughLayer(const std::string& placement, std::function<void()> hiddenCallback,
                                    const engine::Json& additionalData) {
    RuntimeData::GameplayStats().IncrementInterWatched();
    GlobalStartCallback.Invoke(this);
    _currentPlacement = placement;
    // The layer calls back once when the ad closes or fails to display; a refused request (nothing loaded, or
    // another ad up) never calls, so it is reported as a failure to show (which also ends the start callback's
    // pause of the resume ads) and the continuation runs here: every caller's flow goes on exactly once.
    auto& layer = sdk::ads::AdLayer::Current();
    // The callback is passed without a move because the refused branch below still has to call it.
    const bool shown = layer.ShowInterstitial(_lifetime, placement, hiddenCallback, additionalData);
    if (!shown) {
        sdk::ads::AdInfo info;
        info.AdUnitIdentifier = layer.InterstitialUnit();
        info.AdFormat = sdk::ads::FormatLabel(sdk::ads::AdFormat::Interstitial);
        info.Placement = placement;
        GlobalShowFailCallback.Invoke(this, info);
        if (hiddenCallback) hiddenCallback();
    }
    return shown;
}

bool IntAdManager::IsCooldown() const {
    // With an interval of 45, 30 seconds after a play is still cooldown and exactly 45 is not.
    // Before the first play the stored time is the 1970 epoch, so there is no cooldown.
    return (engine::DateTime::Now() - _lastPlayTime).TotalSeconds() < static_cast<double>(_cooldownInterval);
}

bool IntAdManager::IsStartCooldown() const {
    auto& prefs = engine::Prefs::Current();
    if (!prefs.HasKey(kFirstLoginTimeKey)) return false;
    const int hours = EconomyDataService::GetInterstitialStartHours();
    if (hours <= 0) return false;
    const std::string text = prefs.GetString(kFirstLoginTimeKey, "");
    int64_t seconds = 0;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text has to be a number: from_chars alone would accept "123x" and stop at the x,
    // so the end position is checked as well.
    if (err != std::errc() || end != text.data() + text.size()) return false;
    // Seconds far outside the calendar would overflow the ticks: such a first login never holds the gate.
    constexpr int64_t kMaxSeconds = 250'000'000'000LL;
    // Both ends are tested because the parse accepts a minus sign.
    if (seconds < -kMaxSeconds || seconds > kMaxSeconds) return false;
    const engine::DateTime first = engine::DateTime::FromUnixSeconds(seconds).ToLocalTime();
    return (Clock::Now() - first) < engine::TimeSpan::FromHours(hours);
}

void IntAdManager::RecordPlay() { _lastPlayTime = engine::DateTime::Now(); }

bool IntAdManager::IsShowableAfterLevel(const IntAdManager* clocks, bool ready, GameplayMode mode, int completeLevelNumber,
                                        int currentLevel, bool noAds, int unlockLevel) {
    if (noAds) return false;
    int levelToTest = completeLevelNumber;
    if (mode != GameplayMode::Default) {
        // This return skips the clocks, `ready` and the unlock level, so true does not promise
        // that an ad is loaded; the show itself has to cope with a refusal.
        if (EconomyDataService::IsIntCDDefaultsOnly()) return true;
        levelToTest = currentLevel;
    }
    if (!clocks || clocks->IsCooldown() || clocks->IsStartCooldown()) return false;
    // With unlockLevel 6, level 5 fails and level 6 passes.
    return ready && levelToTest >= unlockLevel;
}

float IntAdManager::CooldownTime() const {
    return _cooldownInterval - static_cast<float>((engine::DateTime::Now() - _lastPlayTime).TotalSeconds());
}

void IntAdManager::ListenToSdk() {
    sdk::ads::AdEvents& events = sdk::ads::AdMediation::Current().Interstitial;
    using sdk::ads::AdInfo;
    events.OnLoaded.Add(_lifetime, [this](const std::string& unit, const AdInfo& info) {
        if (IsOwnUnit(unit)) GlobalLoadCallback.Invoke(this, info);
    });
    events.OnLoadFailed.Add(_lifetime, [this](const std::string& unit, const sdk::ads::ErrorInfo&) {
        if (IsOwnUnit(unit)) OnSdkLoadFailed(unit);
    });
    events.OnDisplayed.Add(_lifetime, [this](const std::string& unit, const AdInfo& info) {
        if (!IsOwnShow(unit)) return;
        // Stamped on display and again on hiding, so the cooldown runs from the close. An ad shown
        // at second 0 and closed at 30 with an interval of 45 ends its cooldown at 75, not 45.
        RecordPlay();
        // Counted before the callback is raised, so listeners that read ShowCount() get a number
        // that includes this ad.
        UpdateWatchIntCounter(1);
        GlobalShowCallback.Invoke(this, info);
    });
    events.OnDisplayFailed.Add(_lifetime, [this](const std::string& unit, const sdk::ads::ErrorInfo&, const AdInfo& info) {
        if (IsOwnShow(unit)) GlobalShowFailCallback.Invoke(this, info);
    });
    events.OnClicked.Add(_lifetime, [this](const std::string& unit, const AdInfo& info) {
        if (IsOwnShow(unit)) GlobalClickCallback.Invoke(this, info);
    });
    events.OnRevenuePaid.Add(_lifetime, [this](const std::string& unit, const AdInfo& info) {
        if (IsOwnShow(unit) && _analyticManager) _analyticManager->TrackAdRevenue(unit, info);
    });
    events.OnHidden.Add(_lifetime, [this](const std::string& unit, const AdInfo& info) {
        if (!IsOwnShow(unit)) return;
        RecordPlay();
        GlobalEndCallback.Invoke(this, info);
    });
}

void IntAdManager::OnSdkLoadFailed(const std::string&) { GlobalLoadFailCallback.Invoke(this); }

}  // namespace kinloom
