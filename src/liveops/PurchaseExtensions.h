#pragma once
#include <string>
#include <vector>

#include "liveops/PurchaseService.h"
#include "sdk/liveops/LiveOpsTypes.h"
#include "sdk/store/PurchaseStore.h"

namespace kinloom {

// Conversions between the live-ops products, the store's product definitions and ProductInfo.
struct PurchaseExtensions {
    // One definition per product, in order; the live-ops types 1..3 are the store's 0..2 (another type is
    // logged and skipped).
    static std::vector<sdk::store::ProductDefinition> ToProductDefinitions(const std::vector<sdk::liveops::Product>& products);
    // Appends the catalogue's products that `definitions` does not hold yet, in catalogue order.
    static void AddProductDefinitionsFromCatalog(const sdk::store::ProductCatalog& catalog,
                                                 std::vector<sdk::store::ProductDefinition>& definitions);
    static bool BufferContains(const std::vector<sdk::store::ProductDefinition>& definitions, const std::string& id);
    static ProductInfo ToProductInfo(const sdk::store::Product& product);
};

}  // namespace kinloom
