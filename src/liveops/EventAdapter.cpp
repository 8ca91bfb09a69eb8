/*
 * Turns live-ops happenings into calls on the publisher's analytics SDK. Purchases meet in
 * EconomyEvent, which differs only in the kind and in what was spent; the offer mission reports
 * take their names from Names and their extra data from MissionData. Display names go through
 * EventExtensions first, so reports don't change with the player's language. Apart from the cohort
 * client the adapter keeps no state: counters and steps come in with each call.
 */
#include "liveops/EventAdapter.h"

#include <nlohmann/json.hpp>

#include "liveops/EventExtensions.h"
#include "liveops/OfferService.h"
#include "sdk/analytics/AnalyticsSdks.h"

namespace kinloom {
using engine::Json;
using liveops::events::EventExtensions;
using Sdk = sdk::analytics::PublisherAnalyticsSdk;

namespace {

// Shared by all mission reports below, so the stages of one mission stay under one type.
constexpr const char* kMissionType = "live_ops";

// Lowers only A to Z and leaves other bytes alone, so the result does not depend on the device's
// locale.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// {"live_ops_data": {"transaction_id"?, "source", "step"?}}, in that order.
Json MissionData(const OfferData& offer, const std::string& source, const std::string* transactionId) {
    Json data = Json::object();
    // Null for the reports without a purchase behind them (started, abandoned, failed); the key is
    // then left out, not sent empty.
    if (transactionId) data["transaction_id"] = *transactionId;
    data["source"] = source;
    // A negative step means the offer has none and drops the key; step 0 is a real step and is
    // sent.
    if (const int step = offer.GetMissionStep(); step >= 0) data["step"] = step;
    return Json{{"live_ops_data", std::move(data)}};
}

struct MissionNames {
    std::string name, id;
    int attempt;
};
// The mission counter becomes the id and the attempt counter stays a number: counters 7 and 2 give
// id "7", attempt 2. Both are read as they stand, so the caller must have updated them before
// reporting.
MissionNames Names(const OfferData& offer, const OfferTrackingInfo& info) {
    return {EventExtensions::ToEventParameter(offer.GetOfferName()), std::to_string(info.MissionCounter), info.AttemptCounter};
}

}  // namespace

Json EventAdapter::GetPurchaseAdditionalData(const std::string& parentItemId, const std::string& storeItemName) {
    // The store item comes first: "big_pack" under parent "chain1" gives "big_pack_chain1".
    return Json{{"shop_data", {{"item_name", storeItemName + "_" + parentItemId}}}};
}

void EventAdapter::SendErrorEvent(const std::string& title, const sdk::liveops::InitResponse& error) {
    // Only the error's name is lowered, to serve as the code; the message goes out unchanged.
    Sdk::Current().ErrorEvent("error", title, Json{{"code", Lower(error.error.name)}, {"message", error.message}});
}

void EventAdapter::TrackABTestData(const sdk::liveops::AbTest& test) {
    // A test that is not running starts no cohort, so callers can pass every test they have.
    if (test.IsRunning()) cohorts_.CohortStart(test.name, test.variant);
}

void EventAdapter::ShopEnter(const std::string& shopName, const std::string& source) {
    Sdk::Current().ShopEntered(shopName, {}, {}, Json{{"shop_data", {{"source", source}}}});
}

// The event name joins item name, kind and id: "big_pack", "__free__" and id "42" give
// "big_pack__free__42". The kinds bring their own underscores, which keep the three parts apart.
// The reward is reported as what was received.
void EventAdapter::EconomyEvent(const sdk::liveops::StoreItem& storeItem, const std::string& parentItemId, const char* kind,
                                const sdk::analytics::Product& spent) {
    const std::string name = EventExtensions::ToEventParameter(storeItem.Name);
    Sdk::Current().EconomyEvent(name + kind + storeItem.GetId(), spent, EventExtensions::ToAnalyticsProduct(storeItem.Reward.items),
                                EventConstants::PURCHASE_LOCATION, {}, {}, GetPurchaseAdditionalData(parentItemId, name),
                                Sdk::kReceiptNotValidated);
}

void EventAdapter::FreePurchase(const sdk::liveops::StoreItem& storeItem, const std::string& parentItemId) {
    sdk::analytics::Product spent;
    // A free purchase still reports something spent, one item called "free", so the spent side is
    // not empty.
    spent.items.push_back({"free", {}, 1});
    EconomyEvent(storeItem, parentItemId, "__free__", spent);
}

void EventAdapter::SoftPurchase(const sdk::liveops::StoreItem& storeItem, const std::string& parentItemId) {
    // The price's item lines are converted just as the rewards are, so a currency has the same
    // name on both sides.
    EconomyEvent(storeItem, parentItemId, "__soft__", EventExtensions::ToAnalyticsProduct(storeItem.Price.Items));
}

void EventAdapter::OfferMissionStarted(const OfferData& offer, const OfferTrackingInfo& info, const std::string& source) {
    const MissionNames m = Names(offer, info);
    Sdk::Current().MissionStarted(false, kMissionType, m.name, m.id, m.attempt, MissionData(offer, source, nullptr));
}

void EventAdapter::OfferMissionAbandoned(const OfferData& offer, const OfferTrackingInfo& info, const std::string& source) {
    const MissionNames m = Names(offer, info);
    Sdk::Current().MissionAbandoned(false, kMissionType, m.name, m.id, 0, m.attempt, MissionData(offer, source, nullptr));
}

// Like the step report, this one carries the transaction id, which ties the mission to the
// purchase that moved it on.
void EventAdapter::OfferMissionCompleted(const OfferData& offer, const OfferTrackingInfo& info, const std::string& source,
                                         const std::string& transactionId) {
    const MissionNames m = Names(offer, info);
    Sdk::Current().MissionCompleted(false, kMissionType, m.name, m.id, 0, m.attempt, MissionData(offer, source, &transactionId));
}

void EventAdapter::OfferMissionStep(const OfferData& offer, const OfferTrackingInfo& info, const std::string& source,
                                    const std::string& transactionId) {
    const MissionNames m = Names(offer, info);
    Sdk::Current().MissionStep(false, kMissionType, m.name, m.id, 0, m.attempt, MissionData(offer, source, &transactionId));
}

void EventAdapter::OfferMissionFailed(const OfferData& offer, const OfferTrackingInfo& info, const std::string& source) {
    const MissionNames m = Names(offer, info);
    Sdk::Current().MissionFailed(false, kMissionType, m.name, m.id, 0, m.attempt, MissionData(offer, source, nullptr));
}

}  // namespace kinloom
