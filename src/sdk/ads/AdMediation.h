#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Json.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/core/SdkSettings.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace sdk::ads {

// The events of one ad format, each with the unit id. Banners raise loaded, load failed, clicked, expanded,
// collapsed and revenue paid; rewarded ads also raise received reward, before hidden.
struct AdEvents {
    engine::Callback<const std::string&, const AdInfo&> OnLoaded;
    engine::Callback<const std::string&, const ErrorInfo&> OnLoadFailed;
    engine::Callback<const std::string&, const AdInfo&> OnDisplayed;
    engine::Callback<const std::string&, const ErrorInfo&, const AdInfo&> OnDisplayFailed;
    engine::Callback<const std::string&, const AdInfo&> OnClicked;
    engine::Callback<const std::string&, const AdInfo&> OnHidden;
    engine::Callback<const std::string&, const AdInfo&> OnRevenuePaid;
    engine::Callback<const std::string&, const AdReward&, const AdInfo&> OnReceivedReward;
    engine::Callback<const std::string&, const AdInfo&> OnExpanded;
    engine::Callback<const std::string&, const AdInfo&> OnCollapsed;
};

// The ad mediation SDK, worked locally. sdk.json "ads" scripts it:
//   "init":  behaviour of the initialisation (delay, fail; "never" holds it)
//   "fill":  "none" or "always" for every format, or {"interstitial": .., "rewarded": .., "banner": ..} (a
//            format left out has none); without it interstitials and rewarded ads fill, banners do not
//   "load":  behaviour of each load (delay, fail_rate, script of "ok" / anything else); a format's fill is
//            the default of its "fail"; each format takes its own outcomes from the script
//   "show":  script of show outcomes: "ok" (watched to the end), "closed_early", "display_failed"
//   "duration_s": seconds a full-screen ad stays up (5, on the engine's clock); "revenue": USD per impression (0.002);
//   "network": the network name ("local"); "focus_loss": the window loses its focus while an ad is up
//   "consent_region": the user is in the consent region (false: a desktop is placed outside it)
//   "consent_flow": behaviour of the consent flow for an existing user (delay, fail)
// Every load and every show answers once, in a later frame: loaded or load failed; displayed, then hidden,
// or display failed. A full-screen ad is a placeholder over the window with a close button.
class AdMediation {
public:
    static constexpr const char* kSection = "ads";
    enum class UnitState { Idle, Loading, Ready, Showing, Failed };
    struct UnitView {
        std::string id;
        AdFormat format;
        UnitState state;
    };

    explicit AdMediation(engine::Engine& engine);
    ~AdMediation();
    static AdMediation& Current();

    // --- start ----------------------------------------------------------------------------------------
    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    bool HasSdkKey() const { return !sdkKey_.empty(); }
    bool IsSdkKey(const std::string& key) const { return sdkKey_ == key; }
    // Held in memory only: never logged or written.
    void SetUserId(std::string id) { userId_ = std::move(id); }
    bool HasUserId() const { return !userId_.empty(); }
    bool IsUserId(const std::string& id) const { return userId_ == id; }
    void SetExtraParameter(const std::string& key, const std::string& value) { extras_[key] = value; }
    std::string GetExtraParameter(const std::string& key) const;
    void SetDataProcessingOptions(std::vector<std::string> options) { dataProcessing_ = std::move(options); }
    const std::vector<std::string>& GetDataProcessingOptions() const { return dataProcessing_; }
    // Starts the SDK once: OnSdkInitialized (or OnSdkInitializationFailed) after the "init" delay. A call
    // while it starts or after it started adds nothing; after a failure it tries again.
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    engine::Callback<> OnSdkInitialized;
    engine::Callback<const ErrorInfo&> OnSdkInitializationFailed;

    // --- consent --------------------------------------------------------------------------------------
    // Where the SDK's configuration places the user: in the consent region or not.
    bool IsUserInConsentRegion() const { return Flag("consent_region", false); }
    // The consent form for a user who already answered it once: answered once, in a later frame, with no
    // error or the error of a failed flow; dropped when `owner` ends.
    using ConsentDone = std::function<void(const std::optional<ErrorInfo>& error)>;
    void ShowConsentFlowForExistingUser(engine::Lifetime::Weak owner, ConsentDone done);
    template <class O>
    void ShowConsentFlowForExistingUser(O& owner, ConsentDone done) {
        ShowConsentFlowForExistingUser(engine::LifetimeOf(owner).GetWeak(), std::move(done));
    }
    int ConsentFlowsShown() const { return consentFlows_; }

    // --- units ----------------------------------------------------------------------------------------
    void SetUnitExtraParameter(AdFormat format, const std::string& unit, const std::string& key, const std::string& value);
    void SetUnitLocalExtraParameter(AdFormat format, const std::string& unit, const std::string& key, engine::Json value);
    void SetInterstitialExtraParameter(const std::string& unit, const std::string& key, const std::string& value) {
        SetUnitExtraParameter(AdFormat::Interstitial, unit, key, value);
    }
    void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key, engine::Json value) {
        SetUnitLocalExtraParameter(AdFormat::Interstitial, unit, key, std::move(value));
    }
    void SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key, engine::Json value) {
        SetUnitLocalExtraParameter(AdFormat::Rewarded, unit, key, std::move(value));
    }
    void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key, engine::Json value) {
        SetUnitLocalExtraParameter(AdFormat::Banner, unit, key, std::move(value));
    }
    std::string GetUnitExtraParameter(const std::string& unit, const std::string& key) const;
    // Null when unset.
    const engine::Json& GetUnitLocalExtraParameter(const std::string& unit, const std::string& key) const;

    void LoadInterstitial(const std::string& unit) { Load(AdFormat::Interstitial, unit); }
    void LoadRewardedAd(const std::string& unit) { Load(AdFormat::Rewarded, unit); }
    // Makes the banner of the unit and loads it; it shows while ShowBanner holds and it is loaded.
    void CreateBanner(const std::string& unit) { Load(AdFormat::Banner, unit); }
    bool IsInterstitialReady(const std::string& unit) const { return IsReady(AdFormat::Interstitial, unit); }
    bool IsRewardedAdReady(const std::string& unit) const { return IsReady(AdFormat::Rewarded, unit); }
    bool IsBannerLoaded(const std::string& unit) const { return IsReady(AdFormat::Banner, unit); }
    void ShowInterstitial(const std::string& unit, const std::string& placement) {
        Show(AdFormat::Interstitial, unit, placement);
    }
    void ShowRewardedAd(const std::string& unit, const std::string& placement) { Show(AdFormat::Rewarded, unit, placement); }
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    bool IsBannerShown() const { return bannerView_.Get() != nullptr; }
    // How often a banner was asked to show, so a caller that asks once per placement can be checked.
    int BannerShowRequests() const { return bannerShowRequests_; }
    std::vector<UnitView> Units() const;

    // The full-screen ad on screen: its close button (before the end: closed early, a rewarded one pays
    // nothing), its body (a click). False when none is up.
    bool IsShowing() const { return show_ != nullptr; }
    bool CloseAd();
    bool ClickAd();
    // The placeholder's root while an ad is up.
    engine::SceneObject* ShowingView() const;

    // --- device ---------------------------------------------------------------------------------------
    bool IsTablet() const { return false; }
    // Density-independent pixels; a phone's banner is 50 tall at any width ("banner_dp" in sdk.json).
    float GetAdaptiveBannerHeight(float width = -1) const;
    // Screen pixels per dp: the window is taken as a phone 640 dp tall, unless sdk.json sets "density".
    float GetScreenDensity() const;

    // A window of the units and their states, closed by its button.
    void ShowMediationDebugger();
    engine::SceneObject* MediationDebuggerView() const { return debuggerView_.Get(); }
    void HideMediationDebugger();

    AdEvents Interstitial;
    AdEvents Rewarded;
    AdEvents Banner;
    AdEvents& EventsOf(AdFormat format);

private:
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        UnitState state = UnitState::Idle;
        std::map<std::string, std::string> extras;
        std::map<std::string, engine::Json> localExtras;
        bool bannerWanted = false;
    };
    struct ShowState;

    Unit& UnitOf(AdFormat format, const std::string& unit);
    bool IsReady(AdFormat format, const std::string& unit) const;
    void Load(AdFormat format, const std::string& unit);
    void Show(AdFormat format, const std::string& unit, const std::string& placement);
    void Displayed(uint64_t id);
    void Finish(uint64_t id, bool watched);
    void SetFocus(bool focused);
    void UpdateBanner(const std::string& unit);
    AdInfo InfoOf(AdFormat format, const std::string& unit, const std::string& placement) const;

    // Settings, read once: a value of the wrong type is logged once and the default used.
    Behaviour& LoadBehaviour(AdFormat format);
    Behaviour& ShowBehaviour();
    bool Fills(AdFormat format) const;
    double Number(const char* key, double def, double max) const;
    // A device value as sdk.json gives it; not a number reads as NaN.
    double Reported(const char* key, double def) const;
    bool Flag(const char* key, bool def) const;
    std::string Text(const char* key, const char* def) const;
    void Wrong(const std::string& key, const char* expected) const;

    engine::Engine& engine_;
    std::string sdkKey_;
    std::string userId_;
    std::map<std::string, std::string> extras_;
    std::vector<std::string> dataProcessing_;
    bool starting_ = false;
    bool initialized_ = false;
    std::map<std::string, Unit> units_;
    std::optional<Behaviour> init_;
    std::optional<Behaviour> loadBase_;
    std::optional<Behaviour> load_[3];
    std::optional<Behaviour> showBehaviour_;
    std::optional<Behaviour> consent_;
    int consentFlows_ = 0;
    std::unique_ptr<ShowState> show_;
    uint64_t nextShow_ = 1;
    bool focusTaken_ = false;
    engine::Ref<engine::SceneObject> bannerView_;
    std::string bannerUnit_;
    int bannerShowRequests_ = 0;
    engine::Ref<engine::SceneObject> debuggerView_;
    mutable std::set<std::string> wrongLogged_;
    engine::Lifetime lifetime_;
};

}  // namespace sdk::ads
