/*
 * Forwards the purchase start, failure and restore events to the message bus as signals. The
 * handlers hold a plain pointer to the bus and last as long as this object's lifetime, so the bus
 * must outlive it.
 */
#include "platform/IapService.h"

#include "app/signals/OnPurchaseFailedSignal.h"
#include "app/signals/OnPurchaseStartSignal.h"
#include "app/signals/OnRestorePurchaseSignal.h"
#include "engine/MessageBus.h"

namespace kinloom {

IapService::IapService(engine::MessageBus& bus) {
    engine::MessageBus* signals = &bus;
    OnPurchaseStart().Add(GetLifetime(), [signals](const Product* product) { signals->Publish(OnPurchaseStartSignal(product)); });
    OnPurchaseFailure().Add(GetLifetime(), [signals](FailureReason reason) { signals->Publish(OnPurchaseFailedSignal(reason)); });
    OnRestorePurchase().Add(GetLifetime(), [signals](const Product& product) { signals->Publish(OnRestorePurchaseSignal(&product)); });
}

}  // namespace kinloom
