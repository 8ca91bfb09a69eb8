#pragma once
#include "sdk/store/PurchaseStore.h"

namespace kinloom {

// The store delivered a product that was not the purchase under way: it is applied again.
struct OnRestorePurchaseSignal {
    explicit OnRestorePurchaseSignal(const sdk::store::Product* product) : Product(product) {}

    // The store's own product, as its callbacks hand it out: valid while the message is delivered.
    const sdk::store::Product* Product;
};

}  // namespace kinloom
