#pragma once
#include <string>

#include "analytics/PublisherAnalyticClient.h"
#include "engine/Json.h"
#include "liveops/EventService.h"
#include "sdk/analytics/Product.h"

namespace kinloom {

// The default reports: events of the publisher's analytics SDK, named from the configuration's English
// texts. Ads and in-app purchases are reported elsewhere (the rewarded-video and store paths).
class EventAdapter : public IEventAdapter {
public:
    // {"shop_data": {"item_name": storeItemName + "_" + parentItemId}}.
    static engine::Json GetPurchaseAdditionalData(const std::string& parentItemId, const std::string& storeItemName);

    void SendErrorEvent(const std::string& title, const sdk::liveops::InitResponse& error) override;
    void TrackABTestData(const sdk::liveops::AbTest& abTestData) override;
    void ShopEnter(const std::string& shopName, const std::string& source) override;
    void FreePurchase(const sdk::liveops::StoreItem& storeItem, const std::string& parentItemId) override;
    void SoftPurchase(const sdk::liveops::StoreItem& storeItem, const std::string& parentItemId) override;
    void AdsPurchase(const sdk::liveops::StoreItem&, const std::string&) override {}
    void IAPsPurchase(const sdk::liveops::StoreItem&, const std::string&, const ProductInfo&) override {}
    void OfferMissionStarted(const OfferData& offer, const OfferTrackingInfo& info, const std::string& source) override;
    void OfferMissionAbandoned(const OfferData& offer, const OfferTrackingInfo& info, const std::string& source) override;
    void OfferMissionCompleted(const OfferData& offer, const OfferTrackingInfo& info, const std::string& source,
                               const std::string& transactionId) override;
    void OfferMissionStep(const OfferData& offer, const OfferTrackingInfo& info, const std::string& source,
                          const std::string& transactionId) override;
    void OfferMissionFailed(const OfferData& offer, const OfferTrackingInfo& info, const std::string& source) override;

private:
    void EconomyEvent(const sdk::liveops::StoreItem& storeItem, const std::string& parentItemId, const char* kind,
                      const sdk::analytics::Product& spent);

    // Cohorts go through the publisher client's own cohort operation.
    PublisherAnalyticClient cohorts_;
};

}  // namespace kinloom
