/*
 * Turns the mediation's unit-wide events into the two callbacks of a single show. Begin stores
 * those callbacks in pending_, the reward event marks the show and calls the first, and Ended
 * clears pending_ before it calls the second and loads the next ad. Failed loads go through Retry
 * instead, and Refresh compares readiness with the values it last reported. Start attaches the
 * handlers before it asks for the first loads, so their answers find a listener.
 */
#include "sdk/ads/AdLayer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/Answers.h"
#include "sdk/core/PlatformSettings.h"

namespace sdk::ads {

namespace {
// After the game's own handlers of the same event: the SDK's event first, then the show's continuation.
constexpr int kAfterOthers = 1;
constexpr int kMaxRetrySeconds = 64;

// An exception from a game callback is logged and stops here, so Ended still reaches its Load and
// Refresh. Otherwise a throwing onHidden would leave the format without a next ad.
void Call(const std::function<void()>& fn, const engine::Lifetime::Weak& owner, const char* where) {
    if (!fn || !owner.Alive()) return;
    try {
        fn();
    } catch (...) {
        engine::Log::Exception(where, std::current_exception());
    }
}
}  // namespace

AdLayer::AdLayer(engine::Engine& engine) : engine_(engine) {
    auto& settings = PlatformSettings::Current();
    units_[0] = settings.Get("ads", "LayerInterstitialUnit");
    units_[1] = settings.Get("ads", "LayerRewardedUnit");
    units_[2] = settings.Get("ads", "LayerBannerUnit");
    // Once the mediation is up its initialised event does not come again, so waiting for it then
    // would leave the layer idle.
    if (Mediation().IsInitialized()) Start();
    else Mediation().OnSdkInitialized.Add(lifetime_, [this] { Start(); });
}

AdLayer::~AdLayer() = default;

AdLayer& AdLayer::Current() { return engine::Engine::Current().Module<AdLayer>(); }

AdMediation& AdLayer::Mediation() const { return engine_.Module<AdMediation>(); }

void AdLayer::Start() {
    if (started_) return;
    started_ = true;
    auto& m = Mediation();
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
        AdEvents& events = m.EventsOf(f);
        const std::string& unit = units_[static_cast<int>(f)];
        // The handler holds a reference into units_, which is written only in the constructor. The
        // id check is needed because the event is shared by every unit of the format.
        events.OnLoaded.Add(lifetime_, [this, f, &unit](const std::string& id, const AdInfo&) {
            if (id != unit) return;
            failures_[static_cast<int>(f)] = 0;
            Refresh();
        }, kAfterOthers);
        events.OnLoadFailed.Add(lifetime_, [this, f, &unit](const std::string& id, const ErrorInfo&) {
            if (id != unit) return;
            Retry(f);
            Refresh();
        }, kAfterOthers);
        // Banners do not go through Begin, so they have no pending show to end.
        if (f == AdFormat::Banner) continue;
        events.OnHidden.Add(lifetime_, [this, f](const std::string& id, const AdInfo&) { Ended(f, id); }, kAfterOthers);
        events.OnDisplayFailed.Add(lifetime_, [this, f](const std::string& id, const ErrorInfo&, const AdInfo&) {
            Ended(f, id);
        }, kAfterOthers);
    }
    m.Rewarded.OnReceivedReward.Add(lifetime_, [this](const std::string& id, const AdReward&, const AdInfo&) {
        if (!pending_ || pending_->unit != id || pending_->rewarded) return;
        pending_->rewarded = true;
        Call(pending_->onRewarded, pending_->owner, "ad layer onRewarded");
    }, kAfterOthers);
    Load(AdFormat::Interstitial);
    Load(AdFormat::Rewarded);
    Load(AdFormat::Banner);
}

void AdLayer::Load(AdFormat format) {
    const std::string& unit = units_[static_cast<int>(format)];
    if (unit.empty()) return;
    auto& m = Mediation();
    switch (format) {
    case AdFormat::Interstitial: m.LoadInterstitial(unit); break;
    case AdFormat::Rewarded: m.LoadRewardedAd(unit); break;
    case AdFormat::Banner: m.CreateBanner(unit); break;
    }
}

void AdLayer::Retry(AdFormat format) {
    int& n = failures_[static_cast<int>(format)];
    // With 0, 1 and 2 earlier failures the wait is 2, 4 and 8 s. From the sixth failure on the
    // shift stays at 5, and 2 << 5 gives 64. A loaded ad sets the count back to 0.
    const int seconds = std::min(kMaxRetrySeconds, 2 << std::min(n, 5));
    ++n;
    Answers::Current().After(lifetime_, Delay::Ms(seconds * 1000), [this, format] { Load(format); });
}

void AdLayer::Ended(AdFormat format, const std::string& unit) {
    if (unit != units_[static_cast<int>(format)]) return;
    if (pending_ && pending_->unit == unit) {
        // Moved out and cleared first, so inside onHidden IsShowing is already false and a ready
        // ad of the other format can be started.
        Pending p = std::move(*pending_);
        pending_.reset();
        Call(p.onHidden, p.owner, "ad layer onHidden");
    }
    Load(format);
    Refresh();
}

bool AdLayer::Begin(AdFormat format, engine::Lifetime::Weak owner, const std::string& placement,
                    std::function<void()> onRewarded, std::function<void()> onHidden, const engine::Json&) {
    auto& m = Mediation();
    const bool ready = format == AdFormat::Rewarded ? IsRewardedReady() : IsInterstitialReady();
    // The mediation is asked as well because a full-screen ad can also be started on it directly,
    // without pending_ being set.
    if (!ready || pending_ || m.IsShowing()) return false;
    const std::string& unit = units_[static_cast<int>(format)];
    pending_ = Pending{format, unit, std::move(owner), std::move(onRewarded), std::move(onHidden)};
    if (format == AdFormat::Rewarded) m.ShowRewardedAd(unit, placement);
    else m.ShowInterstitial(unit, placement);
    // The show call has already taken the unit out of Ready, so listeners hear at once that the
    // format is not ready.
    Refresh();
    return true;
}

bool AdLayer::IsInterstitialReady() const {
    return !units_[0].empty() && Mediation().IsInterstitialReady(units_[0]);
}
bool AdLayer::IsRewardedReady() const { return !units_[1].empty() && Mediation().IsRewardedAdReady(units_[1]); }
bool AdLayer::IsBannerReady() const { return !units_[2].empty() && Mediation().IsBannerLoaded(units_[2]); }

void AdLayer::ShowBanner() {
    if (!units_[2].empty()) Mediation().ShowBanner(units_[2]);
}
void AdLayer::HideBanner() {
    if (!units_[2].empty()) Mediation().HideBanner(units_[2]);
}

void AdLayer::Refresh() {
    const bool inter = IsInterstitialReady(), rewarded = IsRewardedReady();
    if (inter != interstitialReady_) {
        // Stored before the event is raised, so a handler that leads back into Refresh does not
        // raise the same change again.
        interstitialReady_ = inter;
        OnInterstitialReadinessChanged.InvokeLogged("interstitial readiness", inter);
    }
    if (rewarded != rewardedReady_) {
        rewardedReady_ = rewarded;
        OnRewardedReadinessChanged.InvokeLogged("rewarded readiness", rewarded);
    }
}

}  // namespace sdk::ads
