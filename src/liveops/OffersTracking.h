#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "liveops/OfferTrackingInfo.h"

namespace kinloom {

class EventService;
class OfferData;
class OfferService;

// The mission counters of every game event whose offers were shown, kept in one preference entry.
struct OffersTrackingData {
    static constexpr const char* kPrefKey = "PREF_OFFERS_TRACKING_DATA";

    std::vector<OfferTrackingInfo> OfferTrackingDataList;
    // The UnnyId of each entry at the same position; rebuilt on load, never stored.
    std::vector<int32_t> UnnyIdList;

    // The stored record; an empty one when there is none or it cannot be read (logged with the reason).
    static OffersTrackingData Load();
    // Nothing when the text is not a record of the stored form; `reason` says why.
    static std::optional<OffersTrackingData> FromJson(const std::string& text, std::string* reason = nullptr);
    std::string ToJson() const;
    void Save() const;
};

// Reports what happens to offers as missions: an impression starts an attempt, the other reports end it.
// The source of every report is the last impression's, whatever offer that was.
class OffersTracking {
public:
    OffersTracking(OffersTrackingData data, EventService& events, OfferService& offers)
        : data_(std::move(data)), events_(events), offers_(offers) {}

    void TrackOfferImpression(const OfferData& offer, const std::string& source);
    void TrackOfferAbandoned(const OfferData& offer);
    void TrackOfferMissionStep(const OfferData& offer, const std::string& transactionId);
    void TrackOfferMissionCompleted(const OfferData& offer, const std::string& transactionId);
    void TrackOfferMissionFailed(const OfferData& offer);
    // Every shop-slot offer, in list order, as the shop opens and closes.
    void TrackShopOffersImpressions();
    void TrackShopOffersAbandoned();

    // The entry of the offer's game event, created in memory when missing; none when the event has no
    // numeric identifier.
    OfferTrackingInfo* GetOfferTrackingInfo(const OfferData& offer);
    const OffersTrackingData& Data() const { return data_; }
    const std::string& LastSource() const { return _lastSource; }

private:
    std::optional<int32_t> TrackedId(const OfferData& offer);

    OffersTrackingData data_;
    EventService& events_;
    OfferService& offers_;
    std::string _lastSource;
    // Events already logged as untrackable, so each is logged once.
    std::set<std::string> untracked_;
};

}  // namespace kinloom
