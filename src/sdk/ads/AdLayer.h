#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/Callback.h"
#include "engine/Json.h"
#include "engine/Lifetime.h"
#include "engine/Owner.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/analytics/Product.h"

namespace engine {
class Engine;
}

namespace sdk::ads {

class AdMediation;

// The publisher's ad layer: the only way the game shows an ad. Once the mediation SDK is initialised it
// loads its interstitial, rewarded and banner units (platform settings "ads": "LayerInterstitialUnit",
// "LayerRewardedUnit", "LayerBannerUnit"), loads again after every show and retries a failed load after
// 2, 4, 8 ... 64 s.
// A show returns false, and calls nothing, when no ad of its format is ready or another ad is up. Otherwise
// `onRewarded` comes at most once, only when the reward was earned and before `onHidden`; `onHidden` comes
// exactly once, when the ad closes or fails to display. Both are dropped once `owner` has ended.
class AdLayer {
public:
    explicit AdLayer(engine::Engine& engine);
    ~AdLayer();
    static AdLayer& Current();

    template <engine::OwnerLike O>
    bool ShowInterstitial(O&& owner, const std::string& placement, std::function<void()> onHidden = {},
                          const engine::Json& extraData = {}) {
        return Begin(AdFormat::Interstitial, engine::LifetimeOf(owner).GetWeak(), placement, {}, std::move(onHidden),
                     extraData);
    }
    bool IsInterstitialReady() const;

    template <engine::OwnerLike O>
    bool ShowRewarded(O&& owner, const std::string& placement, std::function<void()> onRewarded,
                      std::function<void()> onHidden = {}, const std::optional<analytics::Reward>& reward = {},
                      const engine::Json& extraData = {}) {
        (void)reward;  // the publisher's analytics record of the reward: reported by the game, not here
        return Begin(AdFormat::Rewarded, engine::LifetimeOf(owner).GetWeak(), placement, std::move(onRewarded),
                     std::move(onHidden), extraData);
    }
    bool IsRewardedReady() const;

    // Raised with the new readiness when it changes (a load, a show taking the ad).
    engine::Callback<bool> OnInterstitialReadinessChanged;
    engine::Callback<bool> OnRewardedReadinessChanged;

    // The banner shows at the bottom while asked for and loaded.
    void ShowBanner();
    void HideBanner();
    bool IsBannerReady() const;

    bool IsShowing() const { return pending_.has_value(); }
    bool IsStarted() const { return started_; }
    const std::string& InterstitialUnit() const { return units_[0]; }
    const std::string& RewardedUnit() const { return units_[1]; }
    const std::string& BannerUnit() const { return units_[2]; }

private:
    struct Pending {
        AdFormat format;
        std::string unit;
        engine::Lifetime::Weak owner;
        std::function<void()> onRewarded;
        std::function<void()> onHidden;
        bool rewarded = false;
    };

    bool Begin(AdFormat format, engine::Lifetime::Weak owner, const std::string& placement, std::function<void()> onRewarded,
               std::function<void()> onHidden, const engine::Json& extraData);
    void Start();
    void Load(AdFormat format);
    void Retry(AdFormat format);
    void Ended(AdFormat format, const std::string& unit);
    void Refresh();
    AdMediation& Mediation() const;

    engine::Engine& engine_;
    std::string units_[3];
    int failures_[3] = {0, 0, 0};
    bool started_ = false;
    bool interstitialReady_ = false;
    bool rewardedReady_ = false;
    std::optional<Pending> pending_;
    engine::Lifetime lifetime_;
};

}  // namespace sdk::ads
