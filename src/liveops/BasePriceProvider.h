#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Subscription.h"
#include "liveops/PurchaseService.h"
#include "sdk/liveops/ServiceModels.h"

namespace kinloom {

class InventoryService;
class UnnyInventoryItem;

// A price icon by its asset key; empty for none.
using PriceIcon = std::string;

// How the price of a store item looks and whether it can be paid now. Listens only between
// SubscribeListeners and UnsubscribeListeners.
class BasePriceProvider {
public:
    using OnStatusChanged = engine::Callback<>;

    explicit BasePriceProvider(std::shared_ptr<sdk::liveops::StoreItem> storeItem) : StoreItem(std::move(storeItem)) {}
    virtual ~BasePriceProvider() = default;
    BasePriceProvider(const BasePriceProvider&) = delete;
    BasePriceProvider& operator=(const BasePriceProvider&) = delete;

    virtual bool IsAvailable() = 0;
    virtual std::string GetPriceText() = 0;
    // Calls back with the icon to show beside the price (possibly none), or not at all.
    virtual void TryLoadIcon(const std::function<void(const PriceIcon&)>& callback) = 0;
    virtual void SubscribeListeners() = 0;
    virtual void UnsubscribeListeners() { listeners_.clear(); }

    // Raised when availability may have changed.
    OnStatusChanged StatusChanged;
    const std::shared_ptr<sdk::liveops::StoreItem> StoreItem;

protected:
    std::vector<engine::Subscription> listeners_;
};

class FreePriceProvider : public BasePriceProvider {
public:
    using BasePriceProvider::BasePriceProvider;
    bool IsAvailable() override { return true; }
    std::string GetPriceText() override;
    void TryLoadIcon(const std::function<void(const PriceIcon&)>&) override {}
    void SubscribeListeners() override {}
};

// Paid in rewarded videos: counts the watched ones up to the required number.
class AdsPriceProvider : public BasePriceProvider {
public:
    AdsPriceProvider(std::shared_ptr<sdk::liveops::StoreItem> storeItem, PriceIcon rvIcon)
        : BasePriceProvider(std::move(storeItem)), _rvIcon(std::move(rvIcon)) {}
    bool IsAvailable() override;
    std::string GetPriceText() override;
    void TryLoadIcon(const std::function<void(const PriceIcon&)>& callback) override;
    void SubscribeListeners() override;

private:
    int Watched() const;
    int Required() const;
    PriceIcon _rvIcon;
};

// Paid through the store: the store's price text once it knows the product.
class InAppPurchasePriceProvider : public BasePriceProvider {
public:
    InAppPurchasePriceProvider(std::shared_ptr<sdk::liveops::StoreItem> storeItem, PurchaseService& purchaseService);
    bool IsAvailable() override;
    std::string GetPriceText() override;
    void TryLoadIcon(const std::function<void(const PriceIcon&)>&) override {}
    void SubscribeListeners() override;

private:
    PurchaseService& _purchaseService;
    std::optional<ProductInfo> _productInfo;
};

// Paid in inventory items (the first item of the price).
class SoftCurrencyPriceProvider : public BasePriceProvider {
public:
    SoftCurrencyPriceProvider(std::shared_ptr<sdk::liveops::StoreItem> storeItem, InventoryService& inventoryService);
    bool IsAvailable() override { return ComputeAvailable(); }
    std::string GetPriceText() override;
    void TryLoadIcon(const std::function<void(const PriceIcon&)>& callback) override;
    void SubscribeListeners() override;

private:
    bool ComputeAvailable() const;
    InventoryService& _inventoryService;
    std::optional<sdk::liveops::ServiceReward::Entry> _priceItem;
    std::shared_ptr<UnnyInventoryItem> _inventoryItem;
    bool _isAvailable = false;
};

}  // namespace kinloom
