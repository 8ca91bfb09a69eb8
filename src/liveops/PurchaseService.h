#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "engine/Json.h"
#include "liveops/Held.h"
#include "sdk/analytics/Product.h"
#include "sdk/liveops/LiveOpsTypes.h"
#include "sdk/liveops/ServiceModels.h"

namespace kinloom {

class LiveOpsService;
class InventoryService;
class RewardService;
class EventService;
class BasePurchaseProvider;

struct ProductInfo {
    std::string TransactionID, ProductID, Receipt, IsoCurrencyCode;
    double LocalizedPrice = 0;
    std::string LocalizedPriceString, LocalizedTitle;
    int ProductType = 0;
    sdk::liveops::PaymentInfo ToPaymentInfo() const;
};

// The game's store backend.
class IPurchaseAdapter {
public:
    virtual ~IPurchaseAdapter() = default;
    virtual engine::Lifetime& GetLifetime() = 0;
    virtual bool IsInitialized() = 0;
    virtual void InitializeWithProducts(const std::vector<sdk::liveops::Product>& products, std::function<void()> onInitialized) = 0;
    virtual void Purchase(const std::string& productId, std::function<void(bool success)> onPurchaseFinished) = 0;
    virtual std::optional<ProductInfo> GetProductInfo(const std::string& productId) = 0;
};

// What is bought: a store item and where it sits (a shop slot, an offer, a chain).
struct PurchaseRequest {
    sdk::liveops::PurchaseTarget target = sdk::liveops::PurchaseTarget::ShopSlot;
    std::string targetId;
    std::string storeItemId;
    // Where the granted reward flies to.
    std::string collectionPoint;
    // The store platform the in-app report names.
    int platform = 7;
    // The parent the reports name; empty: the record of the target.
    std::string parentItemId;
    // The buy button's provider, told of the purchase before it is announced; none while its lifetime has ended.
    BasePurchaseProvider* provider = nullptr;
    engine::Lifetime::Weak providerLife;
};

// Loads the in-app products of the configuration; a failure without an error code is asked again after
// RELOAD_INTERVAL ms while it still stands.
class ProductsLoader {
public:
    static constexpr int RELOAD_INTERVAL = 5000;
    enum class ProductsLoadStatus { NONE = 0, LOADING = 1, SUCCESS = 2, FAILED = 3 };

    engine::Callback<const std::vector<sdk::liveops::Product>&> OnProductsLoaded;
    ProductsLoadStatus Status() const { return status_; }
    // Does nothing while a request runs.
    void LoadAllProducts();

private:
    ProductsLoadStatus status_ = ProductsLoadStatus::NONE;
    engine::Lifetime lifetime_;
};

// What the ad layer is asked for when a store item is paid in rewarded videos.
struct RewardedAdRequest {
    std::string placement;
    sdk::analytics::Reward reward;
    engine::Json additionalData;
};

// The one place where a store item of the configuration is bought: by its price kind it is granted free,
// charged in inventory items, paid by the store or by watched ads; the reward goes through the reward service.
class PurchaseService {
public:
    static constexpr int RELOAD_INTERVAL = ProductsLoader::RELOAD_INTERVAL;
    using ProductsLoadStatus = ProductsLoader::ProductsLoadStatus;

    PurchaseService(LiveOpsService& liveOps, InventoryService& inventory, RewardService& reward, EventService& events);
    engine::Lifetime& GetLifetime() { return lifetime_; }

    void Initialize(IPurchaseAdapter& adapter);
    bool IsPurchaseAdapterReady() const;
    engine::Callback<> OnPurchaseAdapterInitialized;
    engine::Callback<const std::string&> OnStoreItemPurchased;
    ProductsLoadStatus Status() const { return loader_.Status(); }
    ProductsLoader& Loader() { return loader_; }
    // The store's price text once it is ready and knows the product, else the configuration's loading text.
    std::string GetPrice(const sdk::liveops::StoreItem& storeItem) const;
    std::optional<ProductInfo> GetProductInfo(const sdk::liveops::StoreItem& storeItem) const;
    // Placement "<name>__rv__<id>", the reward lines as the analytics product, and the item name with its parent.
    static RewardedAdRequest RewardedRequestFor(const sdk::liveops::StoreItem& storeItem, const std::string& parentItemId);

    // Answers `onFinished(success)` exactly once. Nothing is sold while no reward adapter is installed.
    void Purchase(const PurchaseRequest& request, std::function<void(bool success)> onFinished);
    // The same for a buy button's provider, which then reports the purchase (or the failed store payment).
    void Purchase(BasePurchaseProvider& provider, const std::string& collectionPoint, std::function<void(bool success)> onComplete);
    // Whether the request's target sells its store item now (its limit not reached).
    bool IsAvailable(const PurchaseRequest& request) const;
    // Soft prices: whether the wallet covers every price item now.
    bool CanAfford(const std::string& storeItemId) const;
    void ValidateProductsLoaded();
    void TrackExternalPurchase(const std::string& productId, const std::string& currencyCode, float localizedPrice);
    // Where the purchase reports go.
    EventService& Events() const { return events_; }

private:
    void LoadProducts();
    void PurchaseByAds(const PurchaseRequest& request, std::shared_ptr<sdk::liveops::StoreItem> item,
                       std::function<void(bool)> onFinished);
    void Finish(const std::string& storeItemId, std::function<void(bool)>& done);

    LiveOpsService& liveOps_;
    InventoryService& inventory_;
    RewardService& reward_;
    EventService& events_;
    Held<IPurchaseAdapter> adapter_;
    ProductsLoader loader_;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
