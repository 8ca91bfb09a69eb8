/*
 * Simulates an ad network: loads, shows and banners change the state of a unit in units_, and the
 * answers come later as events of its format. A full-screen ad runs from Show through Displayed to
 * Finish, and show_ holds the single one in progress. Delayed steps carry the show's id and do
 * nothing when show_ has since been cleared or taken by another show. Banners take a separate
 * path, where UpdateBanner compares what is wanted and loaded with the strip on screen. Outcomes
 * and values come from the settings, with defaults for missing ones.
 */
#include "sdk/ads/AdMediation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/render/RenderSystem.h"
#include "sdk/ads/AdViews.h"
#include "sdk/core/Answers.h"

namespace sdk::ads {
namespace json = engine::json;
using engine::Json;

namespace {
constexpr double kDefaultDurationS = 5;
constexpr const char* kOutcomeClosedEarly = "closed_early";
constexpr const char* kOutcomeDisplayFailed = "display_failed";
// The keys of the per-format settings, by AdFormat.
constexpr const char* kFormatKeys[] = {"interstitial", "rewarded", "banner"};
const Json& Settings() { return SdkSettings::Current().Section(AdMediation::kSection); }
}  // namespace

// The full-screen ad in progress, from an accepted Show until it fails or finishes. While
// displayed is false the ad is accepted but not yet on screen, and CloseAd and ClickAd refuse.
// closedEarly is the scripted outcome, not a press of the close button, which is judged against
// endNs.
struct AdMediation::ShowState {
    uint64_t id = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    AdInfo info;
    bool closedEarly = false;
    bool displayed = false;
    int64_t endNs = 0;
    engine::Ref<engine::SceneObject> view;
};

AdMediation::AdMediation(engine::Engine& engine) : engine_(engine) {}
// Defined here because the unique_ptr to ShowState needs the complete type to delete it, and the
// header only declares that type.
AdMediation::~AdMediation() = default;

AdMediation& AdMediation::Current() { return engine::Engine::Current().Module<AdMediation>(); }

AdEvents& AdMediation::EventsOf(AdFormat format) {
    switch (format) {
    case AdFormat::Rewarded: return Rewarded;
    case AdFormat::Banner: return Banner;
    default: return Interstitial;
    }
}

std::string AdMediation::GetExtraParameter(const std::string& key) const {
    auto it = extras_.find(key);
    return it == extras_.end() ? std::string() : it->second;
}

void AdMediation::InitializeSdk() {
    if (initialized_ || starting_) return;
    starting_ = true;
    // Kept between calls, so a new attempt after a failure takes the next scripted outcome rather
    // than the first one again.
    if (!init_) init_ = SdkSettings::Current().For(kSection, "init");
    const bool fails = init_->NextFails();
    Answers::Current().After(lifetime_, init_->delay, [this, fails] {
        starting_ = false;
        if (fails) {
            engine::Log::Error("Ads", "Initialisation failed");
            OnSdkInitializationFailed.InvokeLogged("ads initialisation", {ErrorInfo::NotInitialized, "initialisation failed"});
            return;
        }
        // Set before the event, because handlers such as the ad layer's Start load at once and
        // Load refuses while this is false.
        initialized_ = true;
        engine::Log::Info("Ads", "Initialised");
        OnSdkInitialized.InvokeLogged("ads initialised");
    });
}

void AdMediation::ShowConsentFlowForExistingUser(engine::Lifetime::Weak owner, ConsentDone done) {
    if (!consent_) consent_ = SdkSettings::Current().For(kSection, "consent_flow");
    ++consentFlows_;
    const bool fails = consent_->NextFails();
    engine::Log::Info("Ads", "Consent flow for an existing user");
    // Tied to the caller's owner rather than to lifetime_, so the answer is dropped when the
    // caller ends. The outcome is drawn at the call, not when the delay is over.
    Answers::Current().After(owner, consent_->delay, [done = std::move(done), fails] {
        if (!done) return;
        if (fails) done(ErrorInfo{ErrorInfo::DisplayFailed, "consent flow failed"});
        else done(std::nullopt);
    });
}

// The first use of a unit id fixes its format; later calls with another format get the same entry
// unchanged. For example, an id first passed to ShowBanner stays a banner, and LoadRewardedAd on
// it is answered with a load failure.
AdMediation::Unit& AdMediation::UnitOf(AdFormat format, const std::string& unit) {
    auto [it, added] = units_.try_emplace(unit);
    if (added) it->second.format = format;
    return it->second;
}

void AdMediation::SetUnitExtraParameter(AdFormat format, const std::string& unit, const std::string& key,
                                        const std::string& value) {
    UnitOf(format, unit).extras[key] = value;
}

void AdMediation::SetUnitLocalExtraParameter(AdFormat format, const std::string& unit, const std::string& key, Json value) {
    UnitOf(format, unit).localExtras[key] = std::move(value);
}

std::string AdMediation::GetUnitExtraParameter(const std::string& unit, const std::string& key) const {
    auto u = units_.find(unit);
    if (u == units_.end()) return {};
    auto it = u->second.extras.find(key);
    return it == u->second.extras.end() ? std::string() : it->second;
}

const Json& AdMediation::GetUnitLocalExtraParameter(const std::string& unit, const std::string& key) const {
    // A static null gives the function something to refer to when the unit or the key is unknown.
    static const Json kNull;
    auto u = units_.find(unit);
    if (u == units_.end()) return kNull;
    auto it = u->second.localExtras.find(key);
    return it == u->second.localExtras.end() ? kNull : it->second;
}

// Looks the unit up without creating it, so asking about an unknown id adds no entry. A loaded
// unit asked about under another format is not ready.
bool AdMediation::IsReady(AdFormat format, const std::string& unit) const {
    auto it = units_.find(unit);
    return it != units_.end() && it->second.format == format && it->second.state == UnitState::Ready;
}

// NetworkPlacement repeats the unit id, while Placement is the caller's own name for the spot and
// stays empty for loads and banners.
AdInfo AdMediation::InfoOf(AdFormat format, const std::string& unit, const std::string& placement) const {
    AdInfo info;
    info.AdUnitIdentifier = unit;
    info.AdFormat = FormatLabel(format);
    info.NetworkName = Text("network", "local");
    info.NetworkPlacement = unit;
    info.Placement = placement;
    return info;
}

// Each call leads to one loaded or load failed event, also when it is refused. Refusals before the
// behaviour is read use up no scripted outcome.
void AdMediation::Load(AdFormat format, const std::string& unit) {
    auto& answers = Answers::Current();
    AdEvents& events = EventsOf(format);
    if (!initialized_) {
        answers.After(lifetime_, Delay::Now(), [&events, unit] {
            events.OnLoadFailed.InvokeLogged("ad load failed", unit, {ErrorInfo::NotInitialized, "SDK not initialised"});
        });
        return;
    }
    Unit& u = UnitOf(format, unit);
    if (u.format != format) {
        engine::Log::Error("Ads", "Unit " + unit + " is a " + FormatLabel(u.format) + " unit; not loaded as " + FormatLabel(format));
        answers.After(lifetime_, Delay::Now(), [&events, unit] {
            events.OnLoadFailed.InvokeLogged("ad load failed", unit, {ErrorInfo::NotReady, "unit of another format"});
        });
        return;
    }
    // A unit that holds an ad stays Ready during a reload, so it can still be shown while the new
    // answer is pending.
    if (u.state != UnitState::Ready && u.state != UnitState::Showing) u.state = UnitState::Loading;
    Behaviour& b = LoadBehaviour(format);
    // Drawn at the call, so the script is used up in the order of the requests even if the delays
    // differ.
    const bool fills = !b.NextFails();
    answers.After(lifetime_, b.delay, [this, format, unit, fills, &events] {
        // The state is read again because a show may have started during the delay.
        Unit& u = units_[unit];
        if (u.state == UnitState::Showing) {
            events.OnLoadFailed.InvokeLogged("ad load failed", unit, {ErrorInfo::AlreadyShowing, "the unit's ad is on screen"});
            return;
        }
        // A unit that still holds an ad answers loaded even when the drawn outcome was a failure.
        if (u.state == UnitState::Ready || fills) {
            u.state = UnitState::Ready;
            // The strip is built before OnLoaded, so its handlers already find a wanted banner on
            // screen, and its revenue event comes before the loaded event.
            if (format == AdFormat::Banner) UpdateBanner(unit);
            events.OnLoaded.InvokeLogged("ad loaded", unit, InfoOf(format, unit, {}));
            return;
        }
        u.state = UnitState::Failed;
        events.OnLoadFailed.InvokeLogged("ad load failed", unit, {ErrorInfo::NoFill, "No fill"});
    });
}

void AdMediation::Show(AdFormat format, const std::string& unit, const std::string& placement) {
    AdEvents& events = EventsOf(format);
    AdInfo info = InfoOf(format, unit, placement);
    // A refused show still gets its display failed event, but later, so the caller is not called
    // back from inside its own Show call. The unit's state and the outcome script are left as they
    // were.
    auto refuse = [&](int code, const char* message) {
        Answers::Current().After(lifetime_, Delay::Now(), [&events, unit, info, code, message] {
            events.OnDisplayFailed.InvokeLogged("ad display failed", unit, {code, message}, info);
        });
    };
    if (show_) return refuse(ErrorInfo::AlreadyShowing, "another ad is on screen");
    if (!IsReady(format, unit)) return refuse(ErrorInfo::NotReady, "no ad loaded");
    units_[unit].state = UnitState::Showing;
    // Drawn only once the show is accepted. "ok" and "closed_early" lead to Displayed; everything
    // else ends as a display failure, with a warning for words that are not known.
    const std::string outcome = ShowBehaviour().NextOutcome();
    show_ = std::make_unique<ShowState>();
    show_->id = nextShow_++;
    show_->format = format;
    show_->unit = unit;
    show_->info = info;
    show_->closedEarly = outcome == kOutcomeClosedEarly;
    const uint64_t id = show_->id;
    if (outcome != Behaviour::kOk && outcome != kOutcomeClosedEarly) {
        if (outcome != kOutcomeDisplayFailed && outcome != Behaviour::kFail)
            engine::Log::Warning("Ads", "Unknown show outcome \"" + outcome + "\" taken as a display failure");
        Answers::Current().After(lifetime_, Delay::Now(), [this, id, &events] {
            if (!show_ || show_->id != id) return;
            // show_ is emptied and the unit set to Idle before the event, so a handler can start
            // another show or load this unit again. Until this point the failing show keeps others
            // out.
            ShowState s = std::move(*show_);
            show_.reset();
            units_[s.unit].state = UnitState::Idle;
            events.OnDisplayFailed.InvokeLogged("ad display failed", s.unit, {ErrorInfo::DisplayFailed, "display failed"}, s.info);
        });
        return;
    }
    Answers::Current().After(lifetime_, Delay::Now(), [this, id] { Displayed(id); });
}

void AdMediation::Displayed(uint64_t id) {
    if (!show_ || show_->id != id) return;
    // The limit of 3600 s keeps the nanosecond sum far inside 64 bits. With the default, 5 s
    // becomes 5000 ms and endNs lies 5,000,000,000 ns after now.
    const double seconds = Number("duration_s", kDefaultDurationS, 3600);
    const int64_t ms = static_cast<int64_t>(std::llround(seconds * 1000));
    show_->endNs = engine_.GetTime().UnscaledTimeNs() + ms * 1'000'000;
    show_->displayed = true;
    // The buttons check the id, so a press that arrives after this ad has ended cannot close or
    // click the next one.
    show_->view = &BuildAdPlaceholder(show_->format, show_->info.Placement, show_->endNs, [this, id] {
        if (show_ && show_->id == id) CloseAd();
    }, [this, id] {
        if (show_ && show_->id == id) ClickAd();
    });
    SetFocus(false);
    const bool closedEarly = show_->closedEarly;
    AdEvents& events = EventsOf(show_->format);
    const std::string unit = show_->unit;
    // The revenue is set on a copy, so the info given to the clicked and hidden handlers does not
    // carry the configured amount.
    AdInfo paid = show_->info;
    paid.Revenue = Number("revenue", 0.002, 1000);
    // This timer is not cancelled when the user closes the ad first; Finish then finds no show
    // with this id and returns. A scripted early close uses the same path without the wait and
    // with watched false.
    Answers::Current().After(lifetime_, closedEarly ? Delay::Now() : Delay::Ms(ms), [this, id, closedEarly] {
        Finish(id, !closedEarly);
    });
    // The game log tells what came before and after the ad.
    engine::Log::Info("Ads", "Displays " + show_->info.AdFormat + " " + show_->info.Placement);
    events.OnDisplayed.InvokeLogged("ad displayed", unit, show_->info);
    events.OnRevenuePaid.InvokeLogged("ad revenue", unit, paid);
}

// Reached from the timer and from CloseAd; whichever comes first ends the show. The ad is fully
// taken down before any event, so handlers see IsShowing false. The reward must come before
// hidden, because the ad layer forgets the show's callbacks when it hears hidden.
void AdMediation::Finish(uint64_t id, bool watched) {
    if (!show_ || show_->id != id || !show_->displayed) return;
    ShowState s = std::move(*show_);
    show_.reset();
    if (auto* view = s.view.Get()) engine::Destroy(*view);
    SetFocus(true);
    units_[s.unit].state = UnitState::Idle;
    engine::Log::Info("Ads", "Closes " + s.info.AdFormat + " " + s.info.Placement + (watched ? " at its end" : " early"));
    AdEvents& events = EventsOf(s.format);
    if (s.format == AdFormat::Rewarded && watched) events.OnReceivedReward.InvokeLogged("ad reward", s.unit, AdReward{}, s.info);
    events.OnHidden.InvokeLogged("ad hidden", s.unit, s.info);
}

bool AdMediation::CloseAd() {
    if (!show_ || !show_->displayed) return false;
    // Closing counts as watched from endNs on. For an ad displayed at 10 s with the default
    // length, a press at 14.9 s pays no reward and one at 15 s does.
    Finish(show_->id, engine_.GetTime().UnscaledTimeNs() >= show_->endNs);
    return true;
}

// Reports the click and leaves the ad up, so it can be called several times during one show.
bool AdMediation::ClickAd() {
    if (!show_ || !show_->displayed) return false;
    EventsOf(show_->format).OnClicked.InvokeLogged("ad clicked", show_->unit, show_->info);
    return true;
}

engine::SceneObject* AdMediation::ShowingView() const { return show_ ? show_->view.Get() : nullptr; }

// focusTaken_ records that the focus was taken here, so the application hears one loss and one
// return per ad. If "focus_loss" is turned off while an ad is up, the first check still lets the
// return through.
void AdMediation::SetFocus(bool focused) {
    if (!Flag("focus_loss", false) && !focusTaken_) return;
    if (focused == !focusTaken_) return;
    focusTaken_ = !focused;
    engine_.GetApplication().NotifyFocus(focused);
}

void AdMediation::ShowBanner(const std::string& unit) {
    ++bannerShowRequests_;
    // The wish is kept even when nothing is loaded yet; the strip then appears when the load
    // succeeds.
    UnitOf(AdFormat::Banner, unit).bannerWanted = true;
    UpdateBanner(unit);
}

void AdMediation::HideBanner(const std::string& unit) {
    // The unit stays Ready, so a later ShowBanner brings the strip back without a new load.
    UnitOf(AdFormat::Banner, unit).bannerWanted = false;
    UpdateBanner(unit);
}

// There is one strip for all banner units. Called after each change of bannerWanted and after a
// successful banner load, it does nothing when the strip already matches, so repeated requests
// neither rebuild it nor pay revenue again.
void AdMediation::UpdateBanner(const std::string& unit) {
    const Unit& u = units_[unit];
    const bool visible = u.format == AdFormat::Banner && u.bannerWanted && u.state == UnitState::Ready;
    const bool shownHere = bannerView_.Get() && bannerUnit_ == unit;
    if (visible == shownHere) return;
    // The old strip is either this unit's, now to be hidden, or another unit's, now replaced.
    // Hiding a unit that is not on screen has already returned above, so it does not remove
    // another unit's strip.
    if (auto* old = bannerView_.Get()) engine::Destroy(*old);
    bannerView_ = {};
    if (!visible) return;
    bannerUnit_ = unit;
    // Converts dp to screen pixels: 50 dp at a density of 2 gives a strip 100 pixels high.
    bannerView_ = &BuildBannerStrip(GetAdaptiveBannerHeight() * GetScreenDensity());
    AdInfo paid = InfoOf(AdFormat::Banner, unit, {});
    paid.Revenue = Number("revenue", 0.002, 1000);
    Banner.OnRevenuePaid.InvokeLogged("ad revenue", unit, paid);
}

std::vector<AdMediation::UnitView> AdMediation::Units() const {
    std::vector<UnitView> out;
    for (const auto& [id, u] : units_) out.push_back({id, u.format, u.state});
    return out;
}

// The width is ignored; the height is the same for every width.
float AdMediation::GetAdaptiveBannerHeight(float) const { return static_cast<float>(Reported("banner_dp", 50)); }

float AdMediation::GetScreenDensity() const {
    if (json::Has(Settings(), "density")) return static_cast<float>(Reported("density", 1));
    const auto size = engine_.Module<engine::RenderSystem>().ScreenSize();
    // A screen 1280 pixels high gives 2, and one 240 high gives 0.375, raised to 0.5. A density
    // from the settings returns above and does not get this floor.
    return std::max(0.5f, static_cast<float>(size.height) / 640.0f);
}

void AdMediation::ShowMediationDebugger() {
    if (debuggerView_.Get()) return;
    // The window gets the unit states as they are now; it has to be closed and opened again to
    // show later ones.
    debuggerView_ = &BuildMediationDebugger(Units(), [this] { HideMediationDebugger(); });
}

void AdMediation::HideMediationDebugger() {
    if (auto* view = debuggerView_.Get()) engine::Destroy(*view);
    debuggerView_ = {};
}

// --- settings ---------------------------------------------------------------------------------------

Behaviour& AdMediation::LoadBehaviour(AdFormat format) {
    // Each format works on its own copy of the "load" behaviour, made at its first load. loadBase_
    // itself is only copied, so every format begins at the start of the script: the first
    // interstitial and the first rewarded load both take its first outcome.
    auto& slot = load_[static_cast<int>(format)];
    if (slot) return *slot;
    if (!loadBase_) loadBase_ = SdkSettings::Current().For(kSection, "load");
    slot = *loadBase_;
    // The fill setting counts only when "load" has no "fail" of its own. With neither set, banners
    // fail by default and the other formats do not.
    if (!json::Has(json::GetObject(Settings(), "load"), "fail")) slot->fail = !Fills(format);
    return *slot;
}

Behaviour& AdMediation::ShowBehaviour() {
    if (!showBehaviour_) showBehaviour_ = SdkSettings::Current().For(kSection, "show");
    return *showBehaviour_;
}

void AdMediation::Wrong(const std::string& key, const char* expected) const {
    // insert reports whether the key is new, so a setting that is read again and again logs its
    // error once.
    if (wrongLogged_.insert(key).second)
        engine::Log::Error("SDK", std::string(SdkSettings::kFileName) + " ads." + key + ": expected " + expected +
                                      "; the default is used");
}

bool AdMediation::Fills(AdFormat format) const {
    // Full-screen ads fill unless scripted otherwise; a banner would cover the bottom of every screen.
    const bool byDefault = format != AdFormat::Banner;
    auto it = Settings().find("fill");
    if (it == Settings().end()) return byDefault;
    const Json* v = &*it;
    if (it->is_object()) {
        auto f = it->find(kFormatKeys[static_cast<int>(format)]);
        // An object names the formats that fill, so {"interstitial": "always"} turns rewarded ads
        // off, although they fill when "fill" is missing altogether.
        if (f == it->end()) return false;
        v = &*f;
    }
    auto text = json::TryString(*v);
    if (text && (*text == "always" || *text == "none")) return *text == "always";
    Wrong("fill", "\"none\", \"always\" or an object of them by format");
    return byDefault;
}

double AdMediation::Number(const char* key, double def, double max) const {
    auto it = Settings().find(key);
    if (it == Settings().end()) return def;
    auto v = json::TryNumber(*it);
    // Both ends are allowed. A value outside the range is not clamped but replaced: a "duration_s"
    // of 4000 gives 5 s, not 3600.
    if (v && *v >= 0 && *v <= max) return *v;
    Wrong(key, ("a number from 0 to " + std::to_string(static_cast<int>(max))).c_str());
    return def;
}

double AdMediation::Reported(const char* key, double def) const {
    auto it = Settings().find(key);
    if (it == Settings().end()) return def;
    // Handed on unchecked, as a device would: the caller must cope with 0, negatives and no number at all.
    return json::TryNumber(*it).value_or(std::numeric_limits<double>::quiet_NaN());
}

bool AdMediation::Flag(const char* key, bool def) const {
    auto it = Settings().find(key);
    if (it == Settings().end()) return def;
    if (auto v = json::TryBool(*it)) return *v;
    Wrong(key, "true or false");
    return def;
}

std::string AdMediation::Text(const char* key, const char* def) const {
    auto it = Settings().find(key);
    if (it == Settings().end()) return def;
    // An empty text counts as wrong, so it is logged and the default is returned.
    if (auto v = json::TryString(*it); v && !v->empty()) return *v;
    Wrong(key, "a text");
    return def;
}

}  // namespace sdk::ads
