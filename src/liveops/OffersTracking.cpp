/*
 * Keeps mission and attempt counters per game event and passes offer reports on to the event
 * service together with them. Counters are loaded from a JSON preference and looked up by the
 * event's numeric identifier. An impression is the one report that changes existing counters, the
 * remembered source and the stored preference; the others send the entry as it stands. Offers
 * whose event has no numeric identifier are not reported at all.
 */
#include "liveops/OffersTracking.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "liveops/EventService.h"
#include "liveops/OfferService.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "OffersTracking";

// Accepts the text only when all of it is one 32-bit decimal number: "42" gives 42, while "",
// "42a", " 42", "+42" and "3000000000" give nothing.
std::optional<int32_t> ParseId(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops quietly at the first character that does not fit, so the end position has
    // to be compared as well as the error code.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Returns false so that a check can record its reason and leave in one statement. A null reason is
// allowed and drops the text.
bool Fail(std::string* reason, std::string why) {
    if (reason) *reason = std::move(why);
    return false;
}

// One stored entry; false (with the reason) when a member is missing, of another type or a negative counter.
bool ReadEntry(const engine::Json& j, OfferTrackingInfo& out, std::string* reason) {
    if (!j.is_object()) return Fail(reason, "an entry is not an object");
    // Holds a reference to the entry's field, so the loop below checks and fills all three numbers
    // with the same code.
    struct Counter {
        const char* name;
        int32_t& field;
    };
    for (Counter c : {Counter{"UnnyId", out.UnnyId}, Counter{"MissionCounter", out.MissionCounter},
                      Counter{"AttemptCounter", out.AttemptCounter}}) {
        auto it = j.find(c.name);
        if (it == j.end()) return Fail(reason, std::string("an entry lacks ") + c.name);
        // The type check comes first, so a value written as 1.0 is refused instead of being
        // converted.
        auto value = it->is_number_integer() ? engine::json::TryInt(*it) : std::nullopt;
        if (!value) return Fail(reason, std::string(c.name) + " is not a 32-bit integer");
        // The address comparison tells which field is being read: the identifier may be negative,
        // the two counters may not.
        if (&c.field != &out.UnnyId && *value < 0) return Fail(reason, std::string(c.name) + " is negative");
        c.field = *value;
    }
    // Unlike the counters, this member may be absent or null. The next impression with a non-empty
    // instance then counts as a new mission: a stored mission 3 becomes 4 with attempt 1.
    auto it = j.find("InstanceId");
    if (it == j.end() || it->is_null()) out.InstanceId.clear();
    else if (it->is_string()) out.InstanceId = it->get<std::string>();
    else return Fail(reason, "InstanceId is not a string");
    return true;
}

}  // namespace

// One bad entry rejects the whole record, so a caller gets all entries or none.
std::optional<OffersTrackingData> OffersTrackingData::FromJson(const std::string& text, std::string* reason) {
    std::string error;
    auto doc = engine::json::Parse(text, &error);
    if (!doc) {
        Fail(reason, "it does not parse: " + error);
        return std::nullopt;
    }
    if (!doc->is_object()) {
        Fail(reason, "it is not an object");
        return std::nullopt;
    }
    OffersTrackingData data;
    auto list = doc->find("OfferTrackingDataList");
    // A missing or null list is a valid empty record, not an error.
    if (list == doc->end() || list->is_null()) return data;
    if (!list->is_array()) {
        Fail(reason, "OfferTrackingDataList is not an array");
        return std::nullopt;
    }
    // A stored "UnnyIdList" is not trusted: the index is always rebuilt from the entries.
    for (const auto& e : *list) {
        OfferTrackingInfo info;
        if (!ReadEntry(e, info, reason)) return std::nullopt;
        // The two lists must grow together: GetOfferTrackingInfo finds a position in the
        // identifiers and uses it to index the entries.
        data.UnnyIdList.push_back(info.UnnyId);
        data.OfferTrackingDataList.push_back(std::move(info));
    }
    return data;
}

// Unreadable text leads to fresh counters. The stored text itself stays untouched until the next
// Save replaces it.
OffersTrackingData OffersTrackingData::Load() {
    const std::string text = engine::Prefs::Current().GetString(kPrefKey);
    if (text.empty()) return {};
    std::string reason;
    if (auto data = FromJson(text, &reason)) return std::move(*data);
    engine::Log::Error(kTag, std::string("The stored offer tracking is ignored, ") + reason);
    return {};
}

// The member names must match the ones ReadEntry looks for, or the next load rejects the record.
std::string OffersTrackingData::ToJson() const {
    engine::Json list = engine::Json::array();
    for (const auto& e : OfferTrackingDataList)
        list.push_back(engine::Json{{"UnnyId", e.UnnyId},
                                    {"MissionCounter", e.MissionCounter},
                                    {"AttemptCounter", e.AttemptCounter},
                                    {"InstanceId", e.InstanceId}});
    engine::Json doc = engine::Json::object();
    doc["OfferTrackingDataList"] = std::move(list);
    return engine::json::Dump(doc);
}

void OffersTrackingData::Save() const { engine::Prefs::Current().SetString(kPrefKey, ToJson()); }

std::optional<int32_t> OffersTracking::TrackedId(const OfferData& offer) {
    const std::string eventId = offer.GetGameEventId();
    if (auto id = ParseId(eventId)) return id;
    if (untracked_.insert(eventId).second)
        engine::Log::Warning(kTag, "Game event \"" + eventId + "\" has no numeric id: its offers are not tracked");
    return std::nullopt;
}

// The pointer leads into a vector, so it holds only until another entry is added. Offers that
// share a game event share one entry.
OfferTrackingInfo* OffersTracking::GetOfferTrackingInfo(const OfferData& offer) {
    auto id = TrackedId(offer);
    if (!id) return nullptr;
    auto& ids = data_.UnnyIdList;
    auto it = std::find(ids.begin(), ids.end(), *id);
    if (it != ids.end()) return &data_.OfferTrackingDataList[static_cast<size_t>(it - ids.begin())];
    // Starts at mission 1 with no attempts and already carries this offer's instance, so the first
    // impression takes the same-instance branch and reports mission 1, attempt 1.
    data_.OfferTrackingDataList.push_back({*id, 1, 0, offer.GetInstanceID()});
    ids.push_back(*id);
    return &data_.OfferTrackingDataList.back();
}

// A known instance adds an attempt, another instance opens the next mission. Showing instance "a"
// twice and then "b" of a new event gives mission and attempt 1/1, 1/2 and 2/1.
void OffersTracking::TrackOfferImpression(const OfferData& offer, const std::string& source) {
    // Set before the identifier is checked, so an offer that is not tracked still changes the
    // source of later reports.
    _lastSource = source;
    OfferTrackingInfo* info = GetOfferTrackingInfo(offer);
    if (!info) return;
    if (offer.GetInstanceID() == info->InstanceId) {
        ++info->AttemptCounter;
    } else {
        ++info->MissionCounter;
        info->AttemptCounter = 1;
        info->InstanceId = offer.GetInstanceID();
    }
    // Stored before the report goes out, so the preference already holds the counters that the
    // event carries.
    data_.Save();
    events_.OfferMissionStarted(offer, *info, _lastSource);
}

// Leaves the counters alone. If the event has no entry yet, the lookup creates one with 0
// attempts, which stays in memory until an impression saves the record.
void OffersTracking::TrackOfferAbandoned(const OfferData& offer) {
    if (OfferTrackingInfo* info = GetOfferTrackingInfo(offer)) events_.OfferMissionAbandoned(offer, *info, _lastSource);
}

void OffersTracking::TrackOfferMissionStep(const OfferData& offer, const std::string& transactionId) {
    if (OfferTrackingInfo* info = GetOfferTrackingInfo(offer))
        events_.OfferMissionStep(offer, *info, _lastSource, transactionId);
}

// The entry stays after completion, so showing the same instance again goes on counting attempts
// in the same mission.
void OffersTracking::TrackOfferMissionCompleted(const OfferData& offer, const std::string& transactionId) {
    if (OfferTrackingInfo* info = GetOfferTrackingInfo(offer))
        events_.OfferMissionCompleted(offer, *info, _lastSource, transactionId);
}

void OffersTracking::TrackOfferMissionFailed(const OfferData& offer) {
    if (OfferTrackingInfo* info = GetOfferTrackingInfo(offer)) events_.OfferMissionFailed(offer, *info, _lastSource);
}

void OffersTracking::TrackShopOffersImpressions() {
    // A copy: a report's handler may rebuild the lists.
    const OfferList offers = offers_.ShopSlotOffers;
    for (const auto& offer : offers) TrackOfferImpression(*offer, "shop");
}

// The reports carry the source "shop" only if no impression from elsewhere came after the shop's
// own. The list is copied for the same reason as above.
void OffersTracking::TrackShopOffersAbandoned() {
    const OfferList offers = offers_.ShopSlotOffers;
    for (const auto& offer : offers) TrackOfferAbandoned(*offer);
}

}  // namespace kinloom
