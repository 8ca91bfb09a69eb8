#include "platform/IAPManager.h"

namespace kinloom {

std::optional<ProductType> IAPManager::GetProductType(const std::string& productId) const {
    auto it = _products.find(productId);
    if (it == _products.end()) return std::nullopt;
    return it->second;
}

bool IAPManager::HasReceipt(const std::string& productId) const {
    return _products.contains(productId) && _receipts.contains(productId);
}

}  // namespace kinloom
