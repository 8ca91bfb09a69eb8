#pragma once
#include "platform/IAPManager.h"

namespace engine {
class MessageBus;
}

namespace kinloom {

// The newer generation's store wrapper: the old generation's store rules (one purchase at a time, a delivery
// of another product is a restore; product type, receipt and ready state) with their start, failure and
// restore events published on the bus as OnPurchaseStartSignal, OnPurchaseFailedSignal and
// OnRestorePurchaseSignal. It is the live-ops purchase service's store backend.
class IapService : public IAPManager {
public:
    // The events are bridged from construction: the container calls nothing on this service.
    explicit IapService(engine::MessageBus& bus);
    ~IapService() { GetLifetime().End(); }
};

}  // namespace kinloom
