#pragma once
#include "sdk/store/PurchaseStore.h"

namespace kinloom {

// A purchase succeeded.
struct OnPurchaseSuccessSignal {
    explicit OnPurchaseSuccessSignal(const sdk::store::Product* product) : Product(product) {}

    // The store's own product, as its callbacks hand it out: valid while the message is delivered.
    const sdk::store::Product* Product;
};

}  // namespace kinloom
