#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/Lifetime.h"
#include "platform/ProductType.h"

namespace kinloom {

// What the shop manager asks of the old in-app purchase manager: readiness, product kinds and receipts.
// The purchase flows themselves join it with the purchase stand-in.
class IAPManager {
public:
    // The managers that call this one hold it through a WeakHandle.
    engine::Lifetime& GetLifetime() { return lifetime_; }
    bool IsInitialized() const { return _initialized; }
    void SetInitialized(bool value) { _initialized = value; }
    // None for a product the store does not list.
    std::optional<ProductType> GetProductType(const std::string& productId) const;
    bool HasReceipt(const std::string& productId) const;

    void AddProduct(const std::string& productId, ProductType type) { _products[productId] = type; }
    void AddReceipt(const std::string& productId) { _receipts.insert(productId); }

private:
    bool _initialized = false;
    std::map<std::string, ProductType> _products;
    std::set<std::string> _receipts;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
