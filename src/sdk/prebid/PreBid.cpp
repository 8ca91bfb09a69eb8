/*
 * Answers ad bid requests from configured behaviour instead of a network. The public request
 * templates all lead to Request, which settles the outcome at once and hands it to Answers for
 * delivery after the delay.
 */
#include "sdk/prebid/PreBid.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "sdk/core/Answers.h"

namespace sdk::prebid {

engine::Json BidResponse::ToJson() const { return {{"slot", slotId}, {"width", width}, {"height", height}}; }
engine::Json BidError::ToJson() const { return {{"code", code}, {"message", message}}; }

PreBid& PreBid::Current() { return engine::Engine::Current().Module<PreBid>(); }

void PreBid::Initialize(const std::string& appId) {
    if (appId.empty()) {
        engine::Log::Warning("PreBid", "No application id; not initialised");
        return;
    }
    initialized_ = true;
}

void PreBid::Request(engine::Lifetime::Weak owner, Kind kind, const std::string& slotId, int width, int height, OnBid onBid,
                     OnError onError) {
    // Read at the first request and then kept, so NextFails carries on with the same object from
    // one request to the next.
    if (!behaviourRead_) {
        Behaviour defaults;
        defaults.fail = true;
        behaviour_ = SdkSettings::Current().For(kSection, "request", defaults);
        behaviourRead_ = true;
    }
    BidError error;
    bool bids = false;
    Delay delay = Delay::Now();
    // The first failing check wins: an empty slot id before initialisation gives code 1, not 2.
    // Neither case calls NextFails.
    if (!initialized_) error = {1, "not initialised"};
    else if (slotId.empty()) error = {2, "no slot id"};
    else {
        delay = behaviour_.delay;
        bids = !behaviour_.NextFails();
        if (!bids) error = {3, "no bid"};
    }
    // Indexed by Kind, so the order must match the enum.
    static constexpr const char* kinds[] = {"interstitial", "video", "banner"};
    if (logging_)
        engine::Log::Info("PreBid", std::string(kinds[static_cast<int>(kind)]) + " request " + slotId + ": " +
                                        (bids ? "bid" : error.message));
    BidResponse response{slotId, width, height};
    // Everything is captured by value, because the answer runs after Request has returned.
    Answers::Current().After(std::move(owner), delay, [bids, response, error, onBid = std::move(onBid),
                                                       onError = std::move(onError)] {
        if (bids) {
            if (onBid) onBid(response);
        } else if (onError) {
            onError(error);
        }
    });
}

}  // namespace sdk::prebid
