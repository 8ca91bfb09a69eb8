/*
 * Asks for a bid, stores the answer on the ad unit and then loads interstitial and rewarded units,
 * so the bid is in place before the load.
 */
#include "platform/AdPreBid.h"

#include "sdk/ads/AdMediation.h"
#include "sdk/prebid/PreBid.h"

namespace kinloom {

void RequestPreBidThenLoad(engine::Lifetime& owner, sdk::ads::AdFormat format, const std::string& slotId,
                           const std::string& unitId, int width, int height) {
    auto& preBid = sdk::prebid::PreBid::Current();
    // Without the pre-bidding SDK (no application id) the layer's own loads are all there is.
    if (slotId.empty() || !preBid.IsInitialized()) return;
    // Format and unit id are copied, because the answer may arrive after the caller's strings are
    // gone.
    auto answer = [format, unitId](const char* key, engine::Json value) {
        auto& m = sdk::ads::AdMediation::Current();
        m.SetUnitLocalExtraParameter(format, unitId, key, std::move(value));
        // A banner gets the parameter only; no load is started for it here.
        if (format == sdk::ads::AdFormat::Interstitial) m.LoadInterstitial(unitId);
        else if (format == sdk::ads::AdFormat::Rewarded) m.LoadRewardedAd(unitId);
    };
    auto onBid = [answer](const sdk::prebid::BidResponse& bid) { answer("prebid_response", bid.ToJson()); };
    // An error takes the same path as a bid, so a failed auction still leads to a load.
    auto onError = [answer](const sdk::prebid::BidError& error) { answer("prebid_error", error.ToJson()); };
    switch (format) {
    case sdk::ads::AdFormat::Interstitial: preBid.RequestInterstitial(owner, slotId, onBid, onError); break;
    case sdk::ads::AdFormat::Rewarded: preBid.RequestVideo(owner, slotId, width, height, onBid, onError); break;
    case sdk::ads::AdFormat::Banner: preBid.RequestBanner(owner, slotId, width, height, onBid, onError); break;
    }
}

}  // namespace kinloom
