#include "platform/IapService.h"

#include "app/signals/OnPurchaseFailedSignal.h"
#include "app/signals/OnPurchaseStartSignal.h"
#include "app/signals/OnRestorePurchaseSignal.h"
#include "engine/MessageBus.h"

namespace kinloom {

IapService::IapService(engine::MessageBus& bus) {
    engine::MessageBus* signals = &bus;
    IAPManager::OnPurchaseStart().Add(lifetime_, [signals](const IAPManager::Product* product) {
        signals->Publish(OnPurchaseStartSignal(product));
    });
    IAPManager::OnPurchaseFailure().Add(lifetime_, [signals](IAPManager::FailureReason reason) {
        signals->Publish(OnPurchaseFailedSignal(reason));
    });
    IAPManager::OnRestorePurchase().Add(lifetime_, [signals](const IAPManager::Product& product) {
        signals->Publish(OnRestorePurchaseSignal(&product));
    });
}

}  // namespace kinloom
