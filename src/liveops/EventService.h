/*
 * Defines the reporting interface of the live-ops package and a service that implements it by pure
 * forwarding. A caller makes a report on the service, and the service hands the same arguments to
 * the adapter in adapter_. Since the service is itself an IEventAdapter, code written against the
 * interface can be given either one. Nothing is queued or kept here, so a report goes to whichever
 * adapter is installed at the moment of the call. adapter_ must therefore be set whenever a report
 * is made.
 */
#pragma once
#include <memory>
#include <string>

#include "liveops/OfferTrackingInfo.h"
#include "liveops/PurchaseService.h"
#include "sdk/liveops/LiveOpsTypes.h"

namespace kinloom {

// A forward declaration is enough, because OfferData is only passed by reference here; code that
// reads its fields needs the full definition.
class OfferData;

// These are plain character pointers, so compare them by content: == between two of them compares
// addresses.
struct EventConstants {
    static constexpr const char* ERROR_LIVEOPS_INIT = "error_liveops_init";
    static constexpr const char* PURCHASE_LOCATION = "offer_system";
};

// What the live-ops package reports to analytics: start errors, A/B cohorts, shop visits, purchases by
// price kind and the mission events of offers. `error` is the service's ready answer carrying the error.
class IEventAdapter {
public:
    // The service deletes its adapter through a pointer to this base, so the destructor has to be
    // virtual.
    virtual ~IEventAdapter() = default;
    virtual void SendErrorEvent(const std::string& title, const sdk::liveops::InitResponse& error) = 0;
    virtual void TrackABTestData(const sdk::liveops::AbTest& abTestData) = 0;
    virtual void ShopEnter(const std::string& shopName, const std::string& source) = 0;
    virtual void FreePurchase(const sdk::liveops::StoreItem& storeItem, const std::string& parentItemId) = 0;
    virtual void SoftPurchase(const sdk::liveops::StoreItem& storeItem, const std::string& parentItemId) = 0;
    virtual void AdsPurchase(const sdk::liveops::StoreItem& storeItem, const std::string& parentItemId) = 0;
    // Of the four purchase reports, only this one also takes the ProductInfo.
    virtual void IAPsPurchase(const sdk::liveops::StoreItem& storeItem, const std::string& parentItemId,
                              const ProductInfo& productInfo) = 0;
    virtual void OfferMissionStarted(const OfferData& offerData, const OfferTrackingInfo& offersTrackingInfo,
                                     const std::string& source) = 0;
    virtual void OfferMissionAbandoned(const OfferData& offerData, const OfferTrackingInfo& offersTrackingInfo,
                                       const std::string& source) = 0;
    // Completed and step reports carry a transaction id; started, abandoned and failed ones do
    // not.
    virtual void OfferMissionCompleted(const OfferData& offerData, const OfferTrackingInfo& offersTrackingInfo,
                                       const std::string& source, const std::string& transactionId) = 0;
    virtual void OfferMissionStep(const OfferData& offerData, const OfferTrackingInfo& offersTrackingInfo,
                                  const std::string& source, const std::string& transactionId) = 0;
    virtual void OfferMissionFailed(const OfferData& offerData, const OfferTrackingInfo& offersTrackingInfo,
                                    const std::string& source) = 0;
};

// The one entry of these reports: each goes unchanged to the current adapter (an EventAdapter unless
// replaced).
class EventService : public IEventAdapter {
public:
    EventService();
    ~EventService() override;

    // The caller gives up ownership of the adapter. It must not be null, since the forwards and
    // Adapter() dereference it.
    void OverrideAdapter(std::unique_ptr<IEventAdapter> eventAdapter);
    // The service keeps ownership. A kept reference stays bound to the adapter it was taken from,
    // while calls made through the service follow a replacement.
    IEventAdapter& Adapter() { return *adapter_; }

    // A new report needs a pure virtual in IEventAdapter, a forward like these, and an
    // implementation in each concrete adapter.
    void SendErrorEvent(const std::string& title, const sdk::liveops::InitResponse& error) override {
        adapter_->SendErrorEvent(title, error);
    }
    void TrackABTestData(const sdk::liveops::AbTest& abTestData) override { adapter_->TrackABTestData(abTestData); }
    void ShopEnter(const std::string& shopName, const std::string& source) override { adapter_->ShopEnter(shopName, source); }
    void FreePurchase(const sdk::liveops::StoreItem& storeItem, const std::string& parentItemId) override {
        adapter_->FreePurchase(storeItem, parentItemId);
    }
    void SoftPurchase(const sdk::liveops::StoreItem& storeItem, const std::string& parentItemId) override {
        adapter_->SoftPurchase(storeItem, parentItemId);
    }
    void AdsPurchase(const sdk::liveops::StoreItem& storeItem, const std::string& parentItemId) override {
        adapter_->AdsPurchase(storeItem, parentItemId);
    }
    void IAPsPurchase(const sdk::liveops::StoreItem& storeItem, const std::string& parentItemId,
                      const ProductInfo& productInfo) override {
        adapter_->IAPsPurchase(storeItem, parentItemId, productInfo);
    }
    void OfferMissionStarted(const OfferData& offer, const OfferTrackingInfo& info, const std::string& source) override {
        adapter_->OfferMissionStarted(offer, info, source);
    }
    void OfferMissionAbandoned(const OfferData& offer, const OfferTrackingInfo& info, const std::string& source) override {
        adapter_->OfferMissionAbandoned(offer, info, source);
    }
    void OfferMissionCompleted(const OfferData& offer, const OfferTrackingInfo& info, const std::string& source,
                               const std::string& transactionId) override {
        adapter_->OfferMissionCompleted(offer, info, source, transactionId);
    }
    void OfferMissionStep(const OfferData& offer, const OfferTrackingInfo& info, const std::string& source,
                          const std::string& transactionId) override {
        adapter_->OfferMissionStep(offer, info, source, transactionId);
    }
    void OfferMissionFailed(const OfferData& offer, const OfferTrackingInfo& info, const std::string& source) override {
        adapter_->OfferMissionFailed(offer, info, source);
    }

private:
    // Sole owner of the current adapter; each forward above goes through it.
    std::unique_ptr<IEventAdapter> adapter_;
};

}  // namespace kinloom
