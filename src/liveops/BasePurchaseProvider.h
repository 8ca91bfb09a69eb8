#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Lifetime.h"
#include "liveops/OfferService.h"
#include "liveops/PurchaseService.h"
#include "sdk/liveops/LiveOpsTypes.h"

namespace kinloom {

// What a buy button sells (a shop slot, a time-limited offer, one step of a chain offer), whether it may be
// bought now, and what is reported once it is bought.
class BasePurchaseProvider {
public:
    virtual ~BasePurchaseProvider() = default;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    virtual bool IsPurchaseAvailable() { return true; }
    virtual bool IsTimeValid() { return true; }
    virtual int32_t GetSecondsLeftUntilAvailable() { return 0; }
    virtual std::optional<std::string> GetHintText() { return std::nullopt; }
    virtual std::shared_ptr<sdk::liveops::StoreItem> GetStoreItem() = 0;
    // The record the purchase reports name as the parent of the bought item.
    virtual std::string GetUnnyId() = 0;
    // After a free, soft-currency or rewarded-video purchase.
    virtual void TrackSoftPurchase() = 0;
    // After a store purchase whose reward was granted; calls onFinished when done.
    virtual void TrackIAPPurchaseSuccess(const sdk::liveops::PaymentInfo& paymentInfo, std::function<void()> onFinished) = 0;
    virtual void TrackIAPPurchaseFailure() = 0;
    // Where the purchase service finds the item and its seller.
    virtual PurchaseRequest GetPurchaseRequest() = 0;

    // Buys through the purchase service; the reward flies to collectionPoint.
    void Purchase(const std::string& collectionPoint, std::function<void(bool success)> onComplete);
    // The store platform the purchase reports name: this desktop build is not on the Android store.
    static int GetPlatform() { return 8; }

private:
    engine::Lifetime lifetime_;
};

class ShopSlotPurchaseProvider : public BasePurchaseProvider {
public:
    explicit ShopSlotPurchaseProvider(sdk::liveops::ActiveSlot slot);
    bool IsPurchaseAvailable() override;
    bool IsTimeValid() override;
    int32_t GetSecondsLeftUntilAvailable() override;
    std::optional<std::string> GetHintText() override;
    std::shared_ptr<sdk::liveops::StoreItem> GetStoreItem() override;
    std::string GetUnnyId() override;
    void TrackSoftPurchase() override {}
    void TrackIAPPurchaseSuccess(const sdk::liveops::PaymentInfo&, std::function<void()> onFinished) override;
    void TrackIAPPurchaseFailure() override {}
    PurchaseRequest GetPurchaseRequest() override;

private:
    // The slot as the service sees it now (limits, cooldown), or the one given when it is gone.
    sdk::liveops::ActiveSlot Current() const;
    sdk::liveops::ActiveSlot _slot;
    std::shared_ptr<sdk::liveops::StoreItem> _storeItem;
};

class TLOPurchaseProvider : public BasePurchaseProvider {
public:
    explicit TLOPurchaseProvider(std::shared_ptr<TLOData> tloData) : _tloData(std::move(tloData)) {}
    std::shared_ptr<sdk::liveops::StoreItem> GetStoreItem() override;
    std::string GetUnnyId() override { return _tloData->GetOfferUnnyId(); }
    void TrackSoftPurchase() override;
    void TrackIAPPurchaseSuccess(const sdk::liveops::PaymentInfo& paymentInfo, std::function<void()> onFinished) override;
    void TrackIAPPurchaseFailure() override;
    PurchaseRequest GetPurchaseRequest() override;

private:
    std::shared_ptr<TLOData> _tloData;
};

class COPurchaseProvider : public BasePurchaseProvider {
public:
    COPurchaseProvider(std::shared_ptr<COData> coData, std::shared_ptr<sdk::liveops::StoreItem> storeItem)
        : _coData(std::move(coData)), _storeItem(std::move(storeItem)) {}
    bool IsPurchaseAvailable() override;
    std::shared_ptr<sdk::liveops::StoreItem> GetStoreItem() override { return _storeItem; }
    std::string GetUnnyId() override { return _coData->GetOfferUnnyId(); }
    void TrackSoftPurchase() override { TrackMissionStep({}); }
    void TrackIAPPurchaseSuccess(const sdk::liveops::PaymentInfo& paymentInfo, std::function<void()> onFinished) override;
    void TrackIAPPurchaseFailure() override;
    PurchaseRequest GetPurchaseRequest() override;

private:
    // The last item of the chain completes the mission; the others are steps.
    void TrackMissionStep(const std::string& transactionId);
    std::shared_ptr<COData> _coData;
    std::shared_ptr<sdk::liveops::StoreItem> _storeItem;
};

}  // namespace kinloom
