#pragma once
#include <functional>
#include <string>

#include "engine/Json.h"
#include "engine/Lifetime.h"
#include "engine/Owner.h"
#include "sdk/core/SdkSettings.h"

namespace engine {
class Engine;
}

namespace sdk::prebid {

struct BidResponse {
    std::string slotId;
    int width = 0;
    int height = 0;
    // What the mediation SDK takes as the unit's local extra parameter.
    engine::Json ToJson() const;
};
struct BidError {
    int code = 0;
    std::string message;
    engine::Json ToJson() const;
};

// The pre-bidding ad SDK, worked locally: sdk.json "prebid": {"request": {delay, fail, script}}; by default
// every request fails at once with "no bid", as offline. Each request answers exactly once, a bid or an
// error, in a later frame, and only while its owner lives. A request before Initialize is an error.
class PreBid {
public:
    static constexpr const char* kSection = "prebid";
    enum class Kind { Interstitial, Video, Banner };

    explicit PreBid(engine::Engine&) {}
    static PreBid& Current();

    void Initialize(const std::string& appId);
    bool IsInitialized() const { return initialized_; }
    void SetMediationNetwork(std::string network) { network_ = std::move(network); }
    const std::string& MediationNetwork() const { return network_; }
    void SetTestMode(bool on) { testMode_ = on; }
    bool IsTestMode() const { return testMode_; }
    void EnableLogging(bool on) { logging_ = on; }

    using OnBid = std::function<void(const BidResponse&)>;
    using OnError = std::function<void(const BidError&)>;
    template <engine::OwnerLike O>
    void RequestInterstitial(O&& owner, const std::string& slotId, OnBid onBid, OnError onError) {
        Request(engine::LifetimeOf(owner).GetWeak(), Kind::Interstitial, slotId, 0, 0, std::move(onBid), std::move(onError));
    }
    template <engine::OwnerLike O>
    void RequestVideo(O&& owner, const std::string& slotId, int width, int height, OnBid onBid, OnError onError) {
        Request(engine::LifetimeOf(owner).GetWeak(), Kind::Video, slotId, width, height, std::move(onBid), std::move(onError));
    }
    template <engine::OwnerLike O>
    void RequestBanner(O&& owner, const std::string& slotId, int width, int height, OnBid onBid, OnError onError) {
        Request(engine::LifetimeOf(owner).GetWeak(), Kind::Banner, slotId, width, height, std::move(onBid), std::move(onError));
    }

private:
    void Request(engine::Lifetime::Weak owner, Kind kind, const std::string& slotId, int width, int height, OnBid onBid,
                 OnError onError);

    bool initialized_ = false;
    bool testMode_ = false;
    bool logging_ = false;
    std::string network_;
    bool behaviourRead_ = false;
    Behaviour behaviour_;
};

}  // namespace sdk::prebid
