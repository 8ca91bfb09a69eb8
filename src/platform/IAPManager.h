#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "engine/task/Task.h"
#include "liveops/PurchaseService.h"
#include "platform/ProductType.h"
#include "sdk/store/PurchaseStore.h"

namespace kinloom {

// The old generation's in-app purchase manager: the live-ops purchase service's store backend and the
// store's listener. It tracks one purchase at a time: a second request while one is under way is refused at
// once, and a delivery of another product than the one requested takes the restore path. Products and
// receipts come from the store; product pointers handed to callbacks are valid during the call only.
class IAPManager : public IPurchaseAdapter, public sdk::store::StoreListener {
public:
    using Product = sdk::store::Product;
    using FailureReason = sdk::store::PurchaseFailureReason;

    IAPManager() = default;
    IAPManager(const IAPManager&) = delete;
    IAPManager& operator=(const IAPManager&) = delete;

    // The managers that call this one hold it through a WeakHandle.
    engine::Lifetime& GetLifetime() override { return lifetime_; }

    // Process-wide events of this run (they end with the engine). The start carries no product for an id
    // the store does not list.
    static engine::Callback<const Product*>& OnPurchaseStart();
    static engine::Callback<const Product&>& OnPurchaseSuccess();
    static engine::Callback<FailureReason>& OnPurchaseFailure();
    // A product the store delivered while it was not the purchase under way.
    static engine::Callback<const Product&>& OnRestorePurchase();
    // The purchase under way delivered, before its success callback.
    static engine::Callback<const Product&>& OnPurchaseBought();
    // From an OnRestorePurchase handler: whether its catalogue knows the delivered product. A delivery that
    // handlers report and none knows stays unconfirmed, so the store delivers it again at the next start.
    static void ReportRestoreKnown(bool known);
    // Raised when the store is ready, before the initialised callback.
    engine::Callback<IAPManager&> InitializedCallback;

    bool IsPurchasing = false;
    // Whether the last failed purchase was paid and left unconfirmed for the store to deliver again (a
    // delivery nothing could grant), rather than not charged at all.
    bool LastFailureKeptForDelivery() const { return _lastFailureKept; }
    // Unscaled seconds a purchase waits for the store's answer; after them it fails and the manager is free.
    // The store's late answer for it is then taken as a restore. The store section of the stand-ins' settings
    // may set it ("reply_bound_s").
    double PurchaseReplyBound = 60;
    const std::string& CurrentLocation() const { return _currentLocation; }
    void SetDebugMode(bool on) { _isDebugMode = on; }

    // --- the live-ops purchase service's adapter ---------------------------------------------------------
    bool IsInitialized() override;
    bool IsInitialized() const;
    // Starts the store with the live-ops products and the built-in catalogue's other products;
    // `onInitialized` runs once the store is ready (never when it fails).
    void InitializeWithProducts(const std::vector<sdk::liveops::Product>& products, std::function<void()> onInitialized) override;
    // `onPurchaseFinished` is called exactly once: true when the product was delivered.
    void Purchase(const std::string& productId, std::function<void(bool success)> onPurchaseFinished) override;
    std::optional<ProductInfo> GetProductInfo(const std::string& productId) override;

    // --- direct purchases and queries --------------------------------------------------------------------
    // Calls exactly one of the two: onSuccess with the delivered product, or onFail with the product (none
    // for an id the store does not list, at once). A delivery that `accept` refuses (one nothing can grant)
    // is an error: it fails and stays unconfirmed, so the store delivers it again at the next start.
    void InitiatePurchase(const std::string& productId, const std::string& location,
                          std::function<void(const Product*)> onSuccess, std::function<void(const Product*)> onFail,
                          std::function<bool(const Product&)> accept = {});
    // Answers at once: this platform cannot restore on request ("Platform not provide restore capability",
    // or "Not initialized yet" before the store is ready). An empty callback does nothing.
    void RestorePurchase(std::function<void(bool isSuccess, const std::string& message)> onRestore);
    const Product* GetProduct(const std::string& productId) const;
    // None for a product the store does not list.
    std::optional<ProductType> GetProductType(const std::string& productId) const;
    // The localised price text; empty for a product the store does not list.
    std::string GetProductPrice(const std::string& productId) const;
    bool HasReceipt(const std::string& productId) const;
    // Non-consumables with a receipt, in the store's product order.
    std::vector<std::string> GetPurchasedNonConsumableIds() const;

    // Products and receipts set by hand, for shop tests that run no store.
    void SetInitialized(bool value) { _initialized = value; }
    void AddProduct(const std::string& productId, ProductType type) { _products[productId] = type; }
    void AddReceipt(const std::string& productId) { _receipts.insert(productId); }

    // --- the store's listener ----------------------------------------------------------------------------
    void OnInitialized(sdk::store::StoreController& controller, sdk::store::ExtensionProvider& extensions) override;
    void OnInitializeFailed(sdk::store::InitializationFailureReason reason, const std::string& message) override;
    sdk::store::PurchaseProcessingResult ProcessPurchase(const Product& product) override;
    void OnPurchaseFailed(const Product* product, FailureReason reason) override;

private:
    void StartPurchase(const std::string& productId);
    engine::Task<> BoundPurchase(int ticket, double seconds);
    void ResetPurchaseState();
    void FailPurchase(const Product* product, FailureReason reason, bool keptForDelivery = false);

    sdk::store::StoreController* _controller = nullptr;
    sdk::store::ExtensionProvider* _extensions = nullptr;
    std::function<void()> _onInitialized;
    std::function<void(bool)> _onLastPurchaseFinished;
    std::function<void(const Product*)> _onPurchaseSuccess;
    std::function<void(const Product*)> _onPurchaseFail;
    std::function<bool(const Product&)> _acceptPurchase;
    std::string _requestedProductId;
    std::string _currentLocation;
    int _purchaseTicket = 0;
    bool _isDebugMode = false;
    bool _lastFailureKept = false;

    bool _initialized = false;
    std::map<std::string, ProductType> _products;
    std::set<std::string> _receipts;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
