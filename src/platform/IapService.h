#pragma once
#include <optional>
#include <string>

#include "engine/Lifetime.h"
#include "platform/IAPManager.h"

namespace engine {
class MessageBus;
}

namespace kinloom {

// The newer generation's store wrapper: the old generation's store rules (one purchase at a time, a delivery
// of another product is a restore) with their start, failure and restore events published on the bus as
// OnPurchaseStartSignal, OnPurchaseFailedSignal and OnRestorePurchaseSignal.
class IapService {
public:
    // The events are bridged from construction: the container calls nothing on this service.
    explicit IapService(engine::MessageBus& bus);
    ~IapService() { lifetime_.End(); }
    IapService(const IapService&) = delete;
    IapService& operator=(const IapService&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // The store backend the live-ops purchase service is given.
    IAPManager& Store() { return store_; }
    const IAPManager& Store() const { return store_; }

    // The store controller and extensions are present.
    bool IsInitialized() const { return store_.IsInitialized(); }
    // None for a product the store does not list.
    std::optional<ProductType> GetProductType(const std::string& productId) const { return store_.GetProductType(productId); }
    bool HasReceipt(const std::string& productId) const { return store_.HasReceipt(productId); }

private:
    IAPManager store_;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
