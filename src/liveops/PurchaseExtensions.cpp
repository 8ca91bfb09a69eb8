/*
 * Converts products between the live-ops configuration, the store catalogue and the game's own
 * purchase record. Definitions from the configuration and from the catalogue can go into one list,
 * where the entry added first wins.
 */
#include "liveops/PurchaseExtensions.h"

#include <algorithm>

#include "engine/Log.h"

namespace kinloom {

std::vector<sdk::store::ProductDefinition> PurchaseExtensions::ToProductDefinitions(
    const std::vector<sdk::liveops::Product>& products) {
    std::vector<sdk::store::ProductDefinition> out;
    for (const auto& p : products) {
        // Configured types run from 1 to 3 and the store's enumeration from 0, so 1 becomes 0 and
        // 3 becomes 2. A type such as 0 or 4 is logged and skipped, and the other products still
        // go through.
        if (p.type < 1 || p.type > 3) {
            engine::Log::Error("[Store] Product " + p.productId + " has the unknown type " + std::to_string(p.type) + "; skipped");
            continue;
        }
        out.push_back({p.productId, p.storeItemId, static_cast<sdk::store::ProductType>(p.type - 1)});
    }
    return out;
}

bool PurchaseExtensions::BufferContains(const std::vector<sdk::store::ProductDefinition>& definitions, const std::string& id) {
    return std::any_of(definitions.begin(), definitions.end(), [&](const auto& d) { return d.id == id; });
}

void PurchaseExtensions::AddProductDefinitionsFromCatalog(const sdk::store::ProductCatalog& catalog,
                                                          std::vector<sdk::store::ProductDefinition>& definitions) {
    for (const auto& item : catalog.Items()) {
        // Checks the growing list, so this also drops an identifier repeated within the catalogue.
        if (BufferContains(definitions, item.id)) continue;
        // An item without a store identifier of its own is sold under its catalogue identifier.
        const std::string storeId = item.storeId.empty() ? item.id : item.storeId;
        engine::Log::Info("[Store] Product add " + item.id + " " + storeId);
        definitions.push_back({item.id, storeId, item.type});
    }
}

ProductInfo PurchaseExtensions::ToProductInfo(const sdk::store::Product& product) {
    ProductInfo info;
    info.TransactionID = product.transactionID;
    // This is the identifier used in the store, which can differ from the definition's own id.
    info.ProductID = product.definition.storeSpecificId;
    info.Receipt = product.receipt;
    info.IsoCurrencyCode = product.metadata.isoCurrencyCode;
    info.LocalizedPrice = product.metadata.localizedPrice;
    info.LocalizedPriceString = product.metadata.localizedPriceString;
    info.LocalizedTitle = product.metadata.localizedTitle;
    // Carries the store's number, one lower than the configured type.
    info.ProductType = static_cast<int>(product.definition.type);
    return info;
}

}  // namespace kinloom
