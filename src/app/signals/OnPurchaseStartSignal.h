#pragma once
#include "sdk/store/PurchaseStore.h"

namespace kinloom {

// A purchase starts; the product is none for an id the store does not list.
struct OnPurchaseStartSignal {
    explicit OnPurchaseStartSignal(const sdk::store::Product* product) : Product(product) {}

    // The store's own product, as its callbacks hand it out: valid while the message is delivered.
    const sdk::store::Product* Product;
};

}  // namespace kinloom
