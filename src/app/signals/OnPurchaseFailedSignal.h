#pragma once
#include "sdk/store/PurchaseStore.h"

namespace kinloom {

// A purchase failed, or was refused before it started.
struct OnPurchaseFailedSignal {
    explicit OnPurchaseFailedSignal(sdk::store::PurchaseFailureReason reason) : Reason(reason) {}

    sdk::store::PurchaseFailureReason Reason;
};

}  // namespace kinloom
