/*
 * Runs store purchases one at a time and turns the store's answers into caller callbacks and
 * shared events. Purchase and InitiatePurchase store their callbacks and meet in StartPurchase,
 * which also starts a timeout. The purchase then ends through ProcessPurchase, OnPurchaseFailed or
 * that timeout, and the request state is cleared before any outcome callback runs. ProcessPurchase
 * also takes deliveries nobody is waiting for, and its return value decides whether the store may
 * regard a delivery as confirmed. Product queries use the store's list once there is a controller.
 */
#include "platform/IAPManager.h"

#include <utility>

#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/task/Awaitables.h"
#include "liveops/PurchaseExtensions.h"
#include "sdk/core/SdkSettings.h"

namespace kinloom {
using sdk::store::PurchaseProcessingResult;

namespace {

constexpr const char* kTag = "IAP";

struct IAPEvents {
    engine::Callback<const IAPManager::Product*> start;
    engine::Callback<const IAPManager::Product&> success;
    engine::Callback<IAPManager::FailureReason> failure;
    engine::Callback<const IAPManager::Product&> restore;
    engine::Callback<const IAPManager::Product&> bought;
    // What the restore handlers said of the delivery being restored; none when nobody said anything.
    std::optional<bool> restoreKnown;
};
IAPEvents& Events() { return engine::Engine::Current().Module<IAPEvents>(); }

// A caller's callback runs behind the engine's boundary: a throw is logged and the purchase still ends.
template <class F, class... A>
void Run(const char* what, F& fn, A&&... args) {
    // An empty callback is allowed; calling it would throw std::bad_function_call and log an error
    // for nothing.
    if (!fn) return;
    try {
        fn(std::forward<A>(args)...);
    } catch (...) {
        engine::Log::Exception(what, std::current_exception());
    }
}

}  // namespace

engine::Callback<const IAPManager::Product*>& IAPManager::OnPurchaseStart() { return Events().start; }
engine::Callback<const IAPManager::Product&>& IAPManager::OnPurchaseSuccess() { return Events().success; }
engine::Callback<IAPManager::FailureReason>& IAPManager::OnPurchaseFailure() { return Events().failure; }
engine::Callback<const IAPManager::Product&>& IAPManager::OnRestorePurchase() { return Events().restore; }
engine::Callback<const IAPManager::Product&>& IAPManager::OnPurchaseBought() { return Events().bought; }

// Adds up the answers of several handlers: one true wins whatever the order, so false then true,
// or true then false, both leave true. Only false answers leave false, and no answer leaves it
// empty, which ProcessPurchase treats differently from false.
void IAPManager::ReportRestoreKnown(bool known) {
    std::optional<bool>& said = Events().restoreKnown;
    said = said.value_or(false) || known;
}

bool IAPManager::IsInitialized() { return std::as_const(*this).IsInitialized(); }
// Ready through the store's two objects or through the hand-set flag. The flag alone does not make
// purchases possible, since Purchase asks for _controller.
bool IAPManager::IsInitialized() const { return (_controller && _extensions) || _initialized; }

void IAPManager::InitializeWithProducts(const std::vector<sdk::liveops::Product>& products, std::function<void()> onInitialized) {
    // Kept as a member because the store answers later through OnInitialized, which runs it.
    _onInitialized = std::move(onInitialized);
    auto definitions = PurchaseExtensions::ToProductDefinitions(products);
    PurchaseExtensions::AddProductDefinitionsFromCatalog(sdk::store::ProductCatalog::LoadDefault(), definitions);
    sdk::store::ConfigurationBuilder builder;
    for (auto& d : definitions) builder.AddProduct(d.id, d.type, d.storeSpecificId);
    sdk::store::PurchaseStore::Current().Initialize(lifetime_.GetWeak(), *this, builder);
}

void IAPManager::StartPurchase(const std::string& productId) {
    // The request is recorded before the store is called, so an answer arriving within
    // InitiatePurchase is already recognised as the purchase under way.
    IsPurchasing = true;
    _lastFailureKept = false;
    _requestedProductId = productId;
    // The new ticket makes the timers of earlier purchases stale, as they cannot be cancelled
    // here.
    BoundPurchase(++_purchaseTicket, PurchaseReplyBound).Forget();
    // Both callers have made sure of _controller: Purchase tests it, and InitiatePurchase needs a
    // product, which GetProduct finds only through it.
    _controller->InitiatePurchase(productId);
    OnPurchaseStart().InvokeLogged("[IAP] OnPurchaseStart", GetProduct(productId));
}

engine::Task<> IAPManager::BoundPurchase(int ticket, double seconds) {
    co_await engine::Delay(seconds, engine::TimeKind::Unscaled);
    // A timer outlives a purchase that ended early. With the 60 second bound, if purchase 1 ends
    // after 5 seconds and purchase 2 starts at 10, timer 1 wakes at 60, sees ticket 1 against 2
    // and leaves purchase 2 its full time.
    if (ticket != _purchaseTicket || !IsPurchasing) co_return;
    // A later delivery of it is no longer the purchase under way, so it takes the restore path.
    engine::Log::Error(kTag, "The store did not answer the purchase of " + _requestedProductId + "; it counts as failed");
    FailPurchase(GetProduct(_requestedProductId), FailureReason::Unknown);
}

void IAPManager::Purchase(const std::string& productId, std::function<void(bool success)> onPurchaseFinished) {
    if (IsPurchasing || !_controller) {
        engine::Log::Error(kTag, "Purchase of " + productId + " refused: " +
                                     (IsPurchasing ? "another purchase is under way" : "the store is not initialised"));
        Run("[IAP] purchase finished", onPurchaseFinished, false);
        return;
    }
    // Only this slot is filled; the success, fail and accept callbacks were emptied when the
    // previous purchase ended.
    _onLastPurchaseFinished = std::move(onPurchaseFinished);
    StartPurchase(productId);
}

void IAPManager::InitiatePurchase(const std::string& productId, const std::string& location,
                                  std::function<void(const Product*)> onSuccess, std::function<void(const Product*)> onFail,
                                  std::function<bool(const Product&)> accept) {
    const Product* product = GetProduct(productId);
    // A refusal here answers only its own caller. The running purchase keeps its callbacks,
    // product id and location, and OnPurchaseFailure is not raised, unlike for an unknown product
    // below.
    if (IsPurchasing) {
        engine::Log::Error(kTag, "Purchase of " + productId + " refused: another purchase is under way");
        _lastFailureKept = false;
        Run("[IAP] purchase failed", onFail, product);
        return;
    }
    if (!product) {
        engine::Log::Error(kTag, "Purchase of an unknown product: " + productId);
        _lastFailureKept = false;
        Run("[IAP] purchase failed", onFail, nullptr);
        OnPurchaseFailure().InvokeLogged("[IAP] OnPurchaseFailure", FailureReason::Unknown);
        return;
    }
    _currentLocation = location;
    _onPurchaseSuccess = std::move(onSuccess);
    _onPurchaseFail = std::move(onFail);
    _acceptPurchase = std::move(accept);
    _onLastPurchaseFinished = [](bool) {};
    StartPurchase(productId);
}

// Empties everything about the request except _onLastPurchaseFinished. Whoever ends a purchase
// must move the callbacks it still needs into locals first, because they are gone after this call.
void IAPManager::ResetPurchaseState() {
    IsPurchasing = false;
    _onPurchaseSuccess = nullptr;
    _onPurchaseFail = nullptr;
    _acceptPurchase = nullptr;
    _requestedProductId.clear();
    _currentLocation.clear();
}

PurchaseProcessingResult IAPManager::ProcessPurchase(const Product& product) {
    // Both halves matter: a delivery of another product during a purchase, or of the same product
    // after its timeout, is not the one awaited.
    const bool requested = IsPurchasing && product.definition.id == _requestedProductId;
    if (_isDebugMode) engine::Log::Info(kTag, "ProcessPurchase " + product.definition.id + (requested ? "" : " (restore)"));
    // Asked before anything is granted or announced, so a refusal ends as a plain failure with no
    // success event. An empty check accepts.
    if (requested && _acceptPurchase && !_acceptPurchase(product)) {
        engine::Log::Error(kTag, "The store delivered " + product.definition.id +
                                     ", which nothing can grant; it stays unconfirmed and the purchase fails");
        FailPurchase(&product, FailureReason::ProductUnavailable, true);
        return PurchaseProcessingResult::Pending;
    }
    if (!requested) {
        // Drops any report made outside a delivery, so only the handlers called next count for
        // this product.
        Events().restoreKnown.reset();
        OnRestorePurchase().InvokeLogged("[IAP] OnRestorePurchase", product);
        // Compares an optional with false, so an empty one does not match. Two handlers answering
        // false return Pending; false and true, or no answer at all, go on to Complete.
        if (std::exchange(Events().restoreKnown, std::nullopt) == false) {
            // Confirming it would take the player's payment for nothing; a later build may know it.
            engine::Log::Error(kTag, "The store delivered " + product.definition.id +
                                         ", which the shop catalogue lacks; it stays unconfirmed");
            return PurchaseProcessingResult::Pending;
        }
    } else {
        // Callbacks are moved out and the state reset before they run, so a callback may start the
        // next purchase without being refused or having its new state wiped afterwards.
        auto onSuccess = std::move(_onPurchaseSuccess);
        auto finished = std::move(_onLastPurchaseFinished);
        _onLastPurchaseFinished = nullptr;
        ResetPurchaseState();
        OnPurchaseBought().InvokeLogged("[IAP] OnPurchaseBought", product);
        Run("[IAP] purchase succeeded", onSuccess, &product);
        Run("[IAP] purchase finished", finished, true);
    }
    // A restored product counts as bought in this level too.
    RuntimeData::GameplayStats().IncrementIapBought();
    // Handlers run before Complete is returned, so what they grant is in place before the store is
    // told the delivery is done.
    OnPurchaseSuccess().InvokeLogged("[IAP] OnPurchaseSuccess", product);
    return PurchaseProcessingResult::Complete;
}

void IAPManager::OnPurchaseFailed(const Product* product, FailureReason reason) {
    // A failure without a product is taken to concern the purchase under way, so it borrows the
    // requested id.
    const std::string id = product ? product->definition.id : _requestedProductId;
    if (_isDebugMode) engine::Log::Info(kTag, "Purchase failed " + id + " " + sdk::store::ReasonName(reason));
    // Catches answers that come after the timeout already failed the purchase; without this the
    // caller of a newer purchase could be told of a failure that is not its own.
    if (!IsPurchasing || (product && product->definition.id != _requestedProductId)) {
        engine::Log::Warning("[IAP] A failure of " + id + ", which is not the purchase under way, is ignored");
        return;
    }
    // Failing first clears the request, which is why the ProcessPurchase call below takes the
    // restore path instead of reporting success to a caller already told of failure.
    FailPurchase(product, reason);
    // The store keeps what was paid for once: the owned product comes again the way a restore does.
    if (reason == FailureReason::AlreadyOwned && product && product->hasReceipt) ProcessPurchase(*product);
}

void IAPManager::FailPurchase(const Product* product, FailureReason reason, bool keptForDelivery) {
    // Set before the callbacks run, so a fail callback can already read LastFailureKeptForDelivery
    // for this failure.
    _lastFailureKept = keptForDelivery;
    auto onFail = std::move(_onPurchaseFail);
    auto finished = std::move(_onLastPurchaseFinished);
    // ResetPurchaseState leaves this member alone and a moved-from std::function has an
    // unspecified value, so it is emptied by hand.
    _onLastPurchaseFinished = nullptr;
    ResetPurchaseState();
    Run("[IAP] purchase failed", onFail, product);
    Run("[IAP] purchase finished", finished, false);
    OnPurchaseFailure().InvokeLogged("[IAP] OnPurchaseFailure", reason);
}

void IAPManager::OnInitialized(sdk::store::StoreController& controller, sdk::store::ExtensionProvider& extensions) {
    _controller = &controller;
    _extensions = &extensions;
    // The store's settings may shorten the bound, for runs that wait it out.
    const engine::Json& store = sdk::SdkSettings::Current().Section("store");
    // A setting of 5 gives a 5 second bound; 0, a negative number or the text "5" is logged and
    // the old bound stays. StartPurchase passes the bound by value, so a change reaches only later
    // purchases.
    if (auto it = store.find("reply_bound_s"); it != store.end()) {
        if (it->is_number() && it->get<double>() > 0) PurchaseReplyBound = it->get<double>();
        else engine::Log::Error(kTag, "store.reply_bound_s must be a number of seconds above 0; the bound stays " +
                                          std::to_string(PurchaseReplyBound));
    }
    if (_isDebugMode) engine::Log::Info(kTag, "Initialized");
    InitializedCallback.InvokeLogged("[IAP] InitializedCallback", *this);
    Run("[IAP] initialised", _onInitialized);
}

// Leaves _controller unset, so Purchase goes on refusing, and the callback given to
// InitializeWithProducts is not run.
void IAPManager::OnInitializeFailed(sdk::store::InitializationFailureReason reason, const std::string& message) {
    if (!_isDebugMode) return;
    engine::Log::Error(kTag, std::string(sdk::store::ReasonName(reason)) + ": " + message);
    engine::Log::Error(kTag, "Initialization failed");
}

void IAPManager::RestorePurchase(std::function<void(bool isSuccess, const std::string& message)> onRestore) {
    const std::string message = _extensions ? "Platform not provide restore capability" : "Not initialized yet";
    Run("[IAP] restore", onRestore, false, message);
}

const IAPManager::Product* IAPManager::GetProduct(const std::string& productId) const {
    return _controller ? _controller->products().WithID(productId) : nullptr;
}

std::optional<ProductType> IAPManager::GetProductType(const std::string& productId) const {
    // With a store, its list alone decides: a product added by hand that the store lacks gives
    // none.
    if (_controller) {
        const Product* p = GetProduct(productId);
        return p ? std::optional<ProductType>(p->definition.type) : std::nullopt;
    }
    auto it = _products.find(productId);
    if (it == _products.end()) return std::nullopt;
    return it->second;
}

std::string IAPManager::GetProductPrice(const std::string& productId) const {
    const Product* p = GetProduct(productId);
    return p ? p->metadata.localizedPriceString : std::string();
}

bool IAPManager::HasReceipt(const std::string& productId) const {
    if (_controller) {
        const Product* p = GetProduct(productId);
        return p && p->hasReceipt;
    }
    // A receipt set by hand counts only for a product that was also added by hand.
    return _products.contains(productId) && _receipts.contains(productId);
}

std::vector<std::string> IAPManager::GetPurchasedNonConsumableIds() const {
    std::vector<std::string> ids;
    // Hand-set products and receipts are not consulted here, so without a store the list is empty.
    if (!_controller) return ids;
    for (const Product& p : _controller->products().all())
        if (p.definition.type == ProductType::NonConsumable && p.hasReceipt) ids.push_back(p.definition.id);
    return ids;
}

std::optional<ProductInfo> IAPManager::GetProductInfo(const std::string& productId) {
    const Product* p = GetProduct(productId);
    if (!p) return std::nullopt;
    return PurchaseExtensions::ToProductInfo(*p);
}

}  // namespace kinloom
