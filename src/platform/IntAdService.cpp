/*
 * Applies the after-level rules to interstitials, requests them from the ad layer and reports
 * their outcome to analytics. The rule itself is IntAdManager's static test, fed here with clocks_
 * and the state of the services. Initialize has to run before the first show, since it hooks the
 * display and close events that restart the cooldown. The product, currency, progress and
 * analytics services may each be null.
 */
#include "platform/IntAdService.h"

#include "analytics/AnalyticFrontEnd.h"
#include "app/CurrencyService.h"
#include "app/ProductService.h"
#include "app/ProgressService.h"
#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "app/StartUpService.h"
#include "app/signals/IntAdStartedSignal.h"
#include "engine/MessageBus.h"
#include "foundation/config/DataEditor.h"
#include "platform/LiveOpsRemoteConfig.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"

namespace kinloom {

namespace {
// Null until the remote profile is loaded, so callers must test the result and fall back to their
// defaults.
const config::ExperimentConfigs* Experiments() {
    return LiveOpsRemoteConfig::IsProfileLoaded() ? DataEditor::Configs::ExperimentConfigs.get() : nullptr;
}
}  // namespace

IntAdService::IntAdService(engine::MessageBus& bus, ProductService* productService, CurrencyService* currencyService,
                           ProgressService* progressService, AnalyticFrontEnd* analytics)
    : bus_(bus),
      productService_(productService),
      currencyService_(currencyService),
      progressService_(progressService),
      analytics_(analytics),
      clocks_("IntAdService") {}

void IntAdService::Initialize() {
    clocks_.Initialize();
    if (analytics_) {
        using sdk::ads::AdInfo;
        clocks_.GlobalLoadFailCallback.Add(lifetime_, [this](IntAdManager*) {
            // The group is asked at each event rather than once at Initialize, so reporting
            // follows the generation in force at that moment.
            if (auto* a = Reporting()) a->InterstitialLoadFail();
        });
        clocks_.GlobalShowCallback.Add(lifetime_, [this](IntAdManager* m, const AdInfo& info) {
            if (auto* a = Reporting()) a->InterstitialShow(currentPlacement_, m->ShowCount(), info.NetworkName);
        });
        clocks_.GlobalShowFailCallback.Add(lifetime_, [this](IntAdManager*, const AdInfo& info) {
            if (auto* a = Reporting()) a->InterstitialShowFail(currentPlacement_, info.NetworkName);
        });
        // The manager has no callback list for revenue, so this listens to the mediation directly
        // and has to filter the units itself.
        sdk::ads::AdMediation::Current().Interstitial.OnRevenuePaid.Add(lifetime_, [this](const std::string& unit, const AdInfo& info) {
            if (auto* a = Reporting(); a && clocks_._units.IsOwn(unit)) a->TrackAdRevenue(unit, info);
        });
    }
    // Read once, unlike the unlock level, which is looked up on each call. With no profile or a
    // value below 1, clocks_ keeps the interval it has.
    if (const auto* e = Experiments(); e && e->InterstitialCooldown >= 1)
        clocks_.SetCooldownInterval(static_cast<float>(e->InterstitialCooldown));
    sdk::ads::AdEvents& events = sdk::ads::AdMediation::Current().Interstitial;
    // The unit is not tested here, so an interstitial shown by another manager restarts this
    // cooldown too.
    events.OnDisplayed.Add(lifetime_, [this](const std::string&, const sdk::ads::AdInfo&) { RecordPlay(); });
    events.OnHidden.Add(lifetime_, [this](const std::string&, const sdk::ads::AdInfo&) { RecordPlay(); });
}

// The old generation's core shows its interstitials on the same unit and reports them itself.
AnalyticFrontEnd* IntAdService::Reporting() const { return StartUpService::RedesignGroup() ? analytics_ : nullptr; }

int IntAdService::UnlockLevel() const {
    if (const auto* e = Experiments(); e && e->InterstitialUnlockLevel > 0) return e->InterstitialUnlockLevel;
    return kDefaultUnlockLevel;
}

bool IntAdService::IsIntAdShowable(GameplayMode gameplayMode, int completeLevelNumber) const {
    const bool noAds = (productService_ && productService_->IsNoAds()) || (currencyService_ && currencyService_->IsTempNoAds());
    // Without a progress service the completed level stands in for the current one.
    const int current = progressService_ ? progressService_->LevelNumber() : completeLevelNumber;
    return IntAdManager::IsShowableAfterLevel(&clocks_, IsReady(), gameplayMode, completeLevelNumber, current, noAds,
                                              UnlockLevel());
}

bool IntAdService::IsIntAdsUnlocked() const {
    // A missing progress service counts as locked. Cooldown, readiness and no-ads play no part
    // here.
    return !clocks_.IsStartCooldown() && progressService_ && progressService_->LevelNumber() >= UnlockLevel();
}

bool IntAdService::IsReady() const { return sdk::ads::AdLayer::Current().IsInterstitialReady(); }

bool IntAdService::Show(const std::string& placement, std::function<void()> hiddenCallback,
                        const engine::Json& additionalData) {
    // Counted and announced before the layer is asked, so a refused request is included in both.
    // Subscribers to the signal still see the previous placement, which is replaced just after.
    RuntimeData::GameplayStats().IncrementInterWatched();
    bus_.Publish(IntAdStartedSignal{});
    currentPlacement_ = placement;
    // The continuation waits for the close (or the failure to display), so what the caller opens next comes
    // after the advertisement; a refused request never calls back, so it runs here.
    const bool shown = sdk::ads::AdLayer::Current().ShowInterstitial(lifetime_, placement, hiddenCallback, additionalData);
    if (!shown && hiddenCallback) hiddenCallback();
    return shown;
}

}  // namespace kinloom
