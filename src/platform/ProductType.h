#pragma once
#include "sdk/store/PurchaseStore.h"

namespace kinloom {

// The store's product kinds: consumable 0, non-consumable 1, subscription 2.
using ProductType = sdk::store::ProductType;

}  // namespace kinloom
