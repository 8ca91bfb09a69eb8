/*
 * Keeps several price tiers of interstitials loaded at once and shows the best one that is ready,
 * talking to the mediation SDK directly. Initialize subscribes, turns off the SDK's own reloading
 * for these units and requests each configured one. After that a failed load is retried with a
 * growing delay, and a tier whose ad has ended is loaded again. _pendingHidden carries the
 * caller's continuation from Show to Ended and blocks a second show in between.
 */
#include "platform/MediationIntWaterfallAdManager.h"

#include <algorithm>
#include <utility>

#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "platform/AdUnitIds.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/Answers.h"

namespace kinloom {


MediationIntWaterfallAdManager::MediationIntWaterfallAdManager(std::string name) : IntAdManager(std::move(name)) {
    // The order matters, as tiers are picked by index: GetShowAdUnitId looks only at 0 to 2. The
    // iOS entries at 3 to 5 are still loaded, matched against events and required by IsReady.
    _units = {AdUnitIds::Setting("InterstitialHighFloorUnitAndroid"), AdUnitIds::Setting("InterstitialMediumFloorUnitAndroid"),
              AdUnitIds::Setting("InterstitialNoFloorUnitAndroid"),   AdUnitIds::Setting("InterstitialHighFloorUnitIos"),
              AdUnitIds::Setting("InterstitialMediumFloorUnitIos"),   AdUnitIds::Setting("InterstitialNoFloorUnitIos")};
    _androidSlotId = AdUnitIds::Setting("InterstitialPrebidSlotAndroid");
    _iosSlotId = AdUnitIds::Setting("InterstitialPrebidSlotIos");
}

void MediationIntWaterfallAdManager::Initialize() {
    if (IsInitialized()) return;
    IntAdManager::Initialize();
    ListenToSdk();
    auto& m = sdk::ads::AdMediation::Current();
    std::string all;
    // Joins the ids with commas and no leading one: "a", "b" and "c" become "a,b,c".
    for (const std::string& unit : _units) all += (all.empty() ? "" : ",") + unit;
    m.SetExtraParameter("disable_b2b_ad_unit_ids", all);
    for (const std::string& unit : _units) m.SetInterstitialExtraParameter(unit, "disable_auto_retries", "true");
    using sdk::ads::AdInfo;
    m.Interstitial.OnLoaded.Add(GetLifetime(), [this](const std::string& unit, const AdInfo&) {
        if (unit == _units[0]) _isFirstHighFloorLoaded = true;
        // The loop does not stop at a match, so an id configured for two tiers has both of its
        // counts reset.
        for (size_t i = 0; i < _units.size(); ++i)
            if (_units[i] == unit) _loadFailures[i] = 0;
    });
    m.Interstitial.OnHidden.Add(GetLifetime(), [this](const std::string& unit, const AdInfo&) {
        if (IsAdUnitExist(unit)) Ended(unit);
    });
    m.Interstitial.OnDisplayFailed.Add(GetLifetime(), [this](const std::string& unit, const sdk::ads::ErrorInfo&, const AdInfo&) {
        if (IsAdUnitExist(unit)) Ended(unit);
    });
    // Without the SDK's own retries every tier is loaded here, once each; a failed tier tries again later.
    for (const std::string& unit : _units) Load(unit);
}

void MediationIntWaterfallAdManager::Load(const std::string& unitId) {
    if (!unitId.empty()) sdk::ads::AdMediation::Current().LoadInterstitial(unitId);
}

void MediationIntWaterfallAdManager::RetryLoad(const std::string& unitId) {
    // Again after 2, 4, 8 ... 64 s, so one failed load does not end that tier for the run.
    for (size_t i = 0; i < _units.size(); ++i) {
        if (_units[i] != unitId) continue;
        // The third failure in a row finds a count of 2 and waits 2 << 2 = 8 s. Holding the shift
        // at 5 keeps the wait at 64 s and stops the shift from overflowing as the count grows.
        const int seconds = std::min(64, 2 << std::min(_loadFailures[i], 5));
        ++_loadFailures[i];
        sdk::Answers::Current().After(GetLifetime(), sdk::Delay::Ms(seconds * 1000), [this, unitId] { Load(unitId); });
        return;
    }
}

void MediationIntWaterfallAdManager::Ended(const std::string& unitId) {
    // Only the tier that was used needs a new ad. It is requested before the continuation runs, so
    // the game's next step cannot hold up the load.
    Load(unitId);
    if (auto hidden = std::exchange(_pendingHidden, nullptr)) hidden();
}

bool MediationIntWaterfallAdManager::Show(const std::string& placement, std::function<void()> hiddenCallback,
                                          const engine::Json&) {
    RuntimeData::GameplayStats().IncrementInterWatched();
    GlobalStartCallback.Invoke(this);
    _currentPlacement = placement;
    // The chosen tier's own unit is shown (the publisher's layer knows only the plain unit). A request that
    // cannot be made is a failure to show, and the caller's flow goes on at once.
    if (!IsReady() || _pendingHidden || sdk::ads::AdMediation::Current().IsShowing()) {
        // The start callback has already gone out, so a refused request must still report a
        // failure. No SDK event exists to supply the details, so they are filled in by hand.
        sdk::ads::AdInfo info;
        info.AdUnitIdentifier = GetShowAdUnitId();
        info.AdFormat = sdk::ads::FormatLabel(sdk::ads::AdFormat::Interstitial);
        info.Placement = placement;
        GlobalShowFailCallback.Invoke(this, info);
        // The continuation has already run when false is returned, so the caller must not run it
        // again on that answer.
        if (hiddenCallback) hiddenCallback();
        return false;
    }
    // A null _pendingHidden means that no show is in progress, so a missing callback is replaced
    // by an empty function.
    _pendingHidden = hiddenCallback ? std::move(hiddenCallback) : [] {};
    sdk::ads::AdMediation::Current().ShowInterstitial(GetShowAdUnitId(), placement);
    return true;
}

const std::string& MediationIntWaterfallAdManager::GetShowAdUnitId() const {
    auto& m = sdk::ads::AdMediation::Current();
    if (!_units[0].empty() && m.IsInterstitialReady(_units[0])) return _units[0];
    if (!_units[1].empty() && m.IsInterstitialReady(_units[1])) return _units[1];
    // The last tier is returned without asking whether it is loaded, so the answer alone does not
    // mean that an ad can be shown; IsReady checks that.
    return _units[2];
}

bool MediationIntWaterfallAdManager::IsReady() const {
    // A configuration without all six units is a broken one: no tier is trusted then.
    if (std::any_of(_units.begin(), _units.end(), [](const std::string& u) { return u.empty(); })) return false;
    const std::string& unit = GetShowAdUnitId();
    return !unit.empty() && sdk::ads::AdMediation::Current().IsInterstitialReady(unit);
}

bool MediationIntWaterfallAdManager::IsAdUnitExist(const std::string& unitId) const {
    // An unconfigured tier is stored as an empty string, so an empty id would otherwise match it.
    if (unitId.empty()) return false;
    for (const std::string& unit : _units)
        if (unit == unitId) return true;
    return false;
}

void MediationIntWaterfallAdManager::OnSdkLoadFailed(const std::string& unitId) {
    IntAdManager::OnSdkLoadFailed(unitId);
    // A failure sets the flag as well: it tells that the high floor's first load has been
    // answered, not that an ad is there. Nothing here sets it back.
    if (unitId == _units[0]) _isFirstHighFloorLoaded = true;
    RetryLoad(unitId);
}

}  // namespace kinloom
