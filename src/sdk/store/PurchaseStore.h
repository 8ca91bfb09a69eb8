#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "sdk/core/SdkSettings.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace sdk::store {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    // A non-consumable the player owns already: the store sells it once.
    AlreadyOwned,
    Unknown,
};
const char* ReasonName(PurchaseFailureReason reason);
std::optional<PurchaseFailureReason> ReasonFromName(std::string_view name);

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
const char* ReasonName(InitializationFailureReason reason);

enum class PurchaseProcessingResult { Complete, Pending };

struct ProductDefinition {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    std::string localizedPriceString;
    std::string localizedTitle;
    std::string isoCurrencyCode;
    double localizedPrice = 0;
};

struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    std::string transactionID;
    // Never written to a log.
    std::string receipt;
    bool hasReceipt = false;
};

// One entry of the store's built-in catalogue ("Config/iap_catalog.json" of the resources).
struct CatalogItem {
    std::string id;
    std::string storeId;  // the id on the store; the product's own id when the file has none
    std::string title;
    std::string priceText;
    double price = 0;
    std::string currency;
    ProductType type = ProductType::Consumable;
};

// The catalogue: entries without an id or with an unknown type are skipped and logged, the rest load.
class ProductCatalog {
public:
    static constexpr const char* kFile = "Config/iap_catalog.json";
    static ProductCatalog LoadDefault();
    // From a document's text; `where` names it in the log.
    static ProductCatalog Parse(std::string_view text, std::string_view where);

    const std::vector<CatalogItem>& Items() const { return items_; }
    const CatalogItem* Find(std::string_view id) const;

private:
    std::vector<CatalogItem> items_;
};

// The products the game asks the store for.
class ConfigurationBuilder {
public:
    ConfigurationBuilder& AddProduct(std::string id, ProductType type, std::string storeSpecificId = {});
    const std::vector<ProductDefinition>& Products() const { return products_; }

private:
    std::vector<ProductDefinition> products_;
};

class PurchaseStore;

class ProductCollection {
public:
    explicit ProductCollection(PurchaseStore& store) : store_(store) {}
    // None for an id the store does not list.
    const Product* WithID(std::string_view id) const;
    const std::vector<Product>& all() const;

private:
    PurchaseStore& store_;
};

class StoreController {
public:
    explicit StoreController(PurchaseStore& store) : store_(store), products_(store) {}
    const ProductCollection& products() const { return products_; }
    void InitiatePurchase(const std::string& productId);

private:
    PurchaseStore& store_;
    ProductCollection products_;
};

class ExtensionProvider {
public:
    explicit ExtensionProvider(PurchaseStore& store) : store_(store) {}
    // Forgets every purchase left pending, so none is delivered again.
    void ClearTransactionLog();

private:
    PurchaseStore& store_;
};

// Who hears the store: called only while the owner given to Initialize lives, each call in a frame after
// the request that caused it.
class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(StoreController& controller, ExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
    // `product` is null for an id the store does not list.
    virtual void OnPurchaseFailed(const Product* product, PurchaseFailureReason reason) = 0;
};

// The purchase store, worked locally. sdk.json "store":
//   "init": behaviour (delay, fail): initialised or failed, once per Initialize;
//   "purchase": behaviour: its delay, and headless its outcomes in "script" ("buy", "cancel", "fail", a
//       reason name such as "PaymentDeclined", or "silent": never answered; none left: cancel, or a failure
//       when "fail" is set);
//   "leave_pending": true keeps every bought product pending, so it is delivered again at each start until
//       the transaction log is cleared.
// With a window, a purchase shows "Buy <title> for <price>?" with Buy and Cancel over the game.
// Bought non-consumables are kept in "<data>/store/owned.json" and delivered again after each start's
// initialisation, as are pending purchases. A purchase while one is open, of an unknown id, or of an owned
// non-consumable (AlreadyOwned), fails without a dialog in the next frame; one before the store is initialised has nobody to answer and is only logged.
class PurchaseStore {
public:
    static constexpr const char* kSection = "store";
    static constexpr const char* kFolder = "store";
    static constexpr const char* kOwnedFile = "owned.json";

    explicit PurchaseStore(engine::Engine& engine);
    ~PurchaseStore();
    static PurchaseStore& Current();

    template <class O>
    void Initialize(O& owner, StoreListener& listener, const ConfigurationBuilder& builder) {
        Initialize(engine::LifetimeOf(owner).GetWeak(), listener, builder);
    }
    void Initialize(engine::Lifetime::Weak owner, StoreListener& listener, const ConfigurationBuilder& builder);
    bool IsInitialized() const;

    const std::vector<Product>& Products() const;
    const Product* FindProduct(std::string_view id) const;
    void InitiatePurchase(const std::string& productId);
    void ClearTransactionLog();

    // A purchase waits for its answer (the dialog is up, or a scripted answer is due).
    bool PurchaseOpen() const;
    // The dialog while it is shown (buttons "Buy" and "Cancel", text "Question"), else null.
    engine::SceneObject* Dialog() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace sdk::store
