/*
 * Sells catalogue products to the game locally and keeps what was bought in a ledger file, so that
 * it survives a restart. Initialize matches the requested products with the catalogue, marks the
 * owned and pending ones and, on its first success, schedules their redelivery. InitiatePurchase
 * lets one purchase be open at a time and takes its outcome from the script or the dialog. Both
 * ways lead to Resolve, which records a bought product and passes it to Deliver. Listeners are
 * called through Answers, not from inside the request itself, and the constructor loads the ledger
 * before any of this can start.
 */
#include "sdk/store/PurchaseStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "sdk/core/Answers.h"
#include "sdk/core/Names.h"
#include "sdk/store/PurchaseDialog.h"

namespace sdk::store {
namespace json = engine::json;
using engine::Json;

namespace {

constexpr const char* kTag = "Store";

// Read in both directions: ReasonName takes the text for the log, and ReasonFromName turns a
// scripted outcome into a reason. The spelling here is therefore what a script has to use, and a
// new reason needs a row to be usable there.
constexpr Named<PurchaseFailureReason> kReasons[] = {
    {PurchaseFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {PurchaseFailureReason::ExistingPurchasePending, "ExistingPurchasePending"},
    {PurchaseFailureReason::ProductUnavailable, "ProductUnavailable"},
    {PurchaseFailureReason::SignatureInvalid, "SignatureInvalid"},
    {PurchaseFailureReason::UserCancelled, "UserCancelled"},
    {PurchaseFailureReason::PaymentDeclined, "PaymentDeclined"},
    {PurchaseFailureReason::DuplicateTransaction, "DuplicateTransaction"},
    {PurchaseFailureReason::AlreadyOwned, "AlreadyOwned"},
    {PurchaseFailureReason::Unknown, "Unknown"},
};

// The match is exact and case-sensitive. Any other text gives nothing, which makes Parse skip the
// entry.
std::optional<ProductType> TypeFromName(std::string_view name) {
    if (name == "consumable") return ProductType::Consumable;
    if (name == "non_consumable") return ProductType::NonConsumable;
    if (name == "subscription") return ProductType::Subscription;
    return std::nullopt;
}

}  // namespace

const char* ReasonName(PurchaseFailureReason reason) {
    return NameIn<PurchaseFailureReason>(kReasons, reason, "Unknown");
}

std::optional<PurchaseFailureReason> ReasonFromName(std::string_view name) {
    return ValueIn<PurchaseFailureReason>(kReasons, name);
}

const char* ReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "PurchasingUnavailable";
}

// --- catalogue ------------------------------------------------------------------------------------------

ProductCatalog ProductCatalog::LoadDefault() {
    auto text = engine::Resources::LoadText(kFile);
    if (!text) {
        engine::Log::Error(kTag, std::string(kFile) + " cannot be read; the store lists no product");
        return {};
    }
    return Parse(*text, kFile);
}

// A document that cannot be parsed, or is not an object, gives an empty catalogue. After that each
// entry stands alone: a bad one is logged with its index, counted from 0, and the loop goes on
// with the next.
ProductCatalog ProductCatalog::Parse(std::string_view text, std::string_view where) {
    ProductCatalog catalog;
    std::string error;
    auto doc = json::Parse(text, &error);
    if (!doc || !doc->is_object()) {
        engine::Log::Error(kTag, std::string(where) + " error: " + (doc ? "not an object" : error) + "; the store lists no product");
        return catalog;
    }
    const Json& list = json::GetArray(*doc, "products");
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& e = list[i];
        auto skip = [&](const std::string& why) {
            engine::Log::Error(kTag, std::string(where) + " product " + std::to_string(i) + " skipped: " + why);
        };
        if (!e.is_object()) { skip("not an object"); continue; }
        CatalogItem item;
        item.id = json::GetString(e, "id");
        if (item.id.empty()) { skip("no id"); continue; }
        auto type = TypeFromName(json::GetString(e, "type"));
        if (!type) { skip("unknown type \"" + json::GetString(e, "type") + "\" of " + item.id); continue; }
        // Looks only at the entries accepted so far, so the first entry of an id wins and later
        // ones are dropped. An earlier entry skipped for its type does not block a later good one.
        if (catalog.Find(item.id)) { skip("a second entry of " + item.id); continue; }
        item.type = *type;
        // Store id and title fall back to the product id. The price text, price and currency have
        // no such fallback.
        item.storeId = json::GetString(e, "store_id", item.id);
        item.title = json::GetString(e, "title", item.id);
        item.priceText = json::GetString(e, "price_text");
        item.price = json::GetDouble(e, "price");
        item.currency = json::GetString(e, "currency");
        catalog.items_.push_back(std::move(item));
    }
    return catalog;
}

// The pointer leads into the catalogue's own vector and is good only while that catalogue lives
// unchanged.
const CatalogItem* ProductCatalog::Find(std::string_view id) const {
    for (const auto& item : items_)
        if (item.id == id) return &item;
    return nullptr;
}

// An empty store id is kept as it is; BuildProducts later puts the catalogue's store id in its
// place. Returning the builder lets calls be chained.
ConfigurationBuilder& ConfigurationBuilder::AddProduct(std::string id, ProductType type, std::string storeSpecificId) {
    products_.push_back({std::move(id), std::move(storeSpecificId), type});
    return *this;
}

// --- state ----------------------------------------------------------------------------------------------

namespace {

// A delivered purchase as the ledger keeps it.
struct Transaction {
    std::string productId;
    std::string transactionId;
    std::string receipt;
};

// What survives a restart: the non-consumables owned, the purchases left pending and the transaction count.
class Ledger {
public:
    // Keyed by product id, so a product has at most one owned transaction.
    std::map<std::string, Transaction> owned;
    std::vector<Transaction> pending;
    // The number the next transaction will take. It is saved with the rest so that a restart does
    // not hand out the same transaction ids again.
    int64_t nextTransaction = 1;

    static std::filesystem::path Path() {
        return engine::DataFolder::Path() / PurchaseStore::kFolder / PurchaseStore::kOwnedFile;
    }

    // Fills the ledger from its file. The overall shape is checked before any member changes, so a
    // file that is moved aside leaves the ledger empty with its count at 1. No document and no
    // error text also means an empty start, with no file moved.
    void Load() {
        auto file = Path();
        std::string error;
        auto doc = ReadJsonObject(file, error);
        if (!doc) {
            if (!error.empty()) MoveAside(file, error);
            return;
        }
        auto read = [](const Json& e) -> std::optional<Transaction> {
            if (!e.is_object()) return std::nullopt;
            Transaction t{json::GetString(e, "id"), json::GetString(e, "transaction_id"), json::GetString(e, "receipt")};
            if (t.productId.empty() || t.transactionId.empty()) return std::nullopt;
            return t;
        };
        // Has to outlive the references that the lambda below returns, so it is a local of Load
        // and not a temporary inside the lambda.
        const Json noEntries = Json::array();
        auto list = [&](const char* key) -> const Json& {
            auto it = doc->find(key);
            return it == doc->end() ? noEntries : *it;
        };
        const Json& owned = list("owned");
        const Json& pending = list("pending");
        // A missing count is taken as 1, but one that is present and not a whole number, or is
        // below 1, condemns the whole file.
        auto next = doc->contains("next_transaction") ? json::TryInt64((*doc)["next_transaction"]) : std::optional<int64_t>(1);
        if (!owned.is_array() || !pending.is_array() || !next || *next < 1) {
            MoveAside(file, "not a store ledger");
            return;
        }
        // One bad entry costs only itself. If two entries share an id, the later one replaces the
        // earlier.
        for (const Json& e : owned) {
            if (auto t = read(e)) this->owned[t->productId] = std::move(*t);
            else engine::Log::Error(kTag, file.string() + ": an owned entry without id or transaction skipped");
        }
        for (const Json& e : pending) {
            if (auto t = read(e)) this->pending.push_back(std::move(*t));
            else engine::Log::Error(kTag, file.string() + ": a pending entry without id or transaction skipped");
        }
        nextTransaction = *next;
    }

    // Writes the whole ledger each time, so every change to its members needs a Save after it to
    // last. A failed write is only logged: the game goes on with the state in memory, and the next
    // Save tries again with everything.
    void Save() const {
        auto entry = [](const Transaction& t) {
            return Json{{"id", t.productId}, {"transaction_id", t.transactionId}, {"receipt", t.receipt}};
        };
        Json doc = Json::object();
        doc["owned"] = Json::array();
        for (const auto& [id, t] : owned) doc["owned"].push_back(entry(t));
        doc["pending"] = Json::array();
        for (const auto& t : pending) doc["pending"].push_back(entry(t));
        doc["next_transaction"] = nextTransaction;
        std::string error;
        if (!engine::files::WriteAtomic(Path(), json::Dump(doc, 1), &error))
            engine::Log::Error(kTag, Path().string() + " cannot be written: " + error);
    }

    bool IsPending(const std::string& productId) const {
        return std::any_of(pending.begin(), pending.end(), [&](const Transaction& t) { return t.productId == productId; });
    }

private:
    static void MoveAside(const std::filesystem::path& file, const std::string& why) {
        MoveAsideLogged(file, kTag, why, "the store starts empty");
    }
};

}  // namespace

// The controller, extensions and collection only store the reference here. They must not call into
// the store while this constructor runs, because its state_ is not set yet.
struct PurchaseStore::State {
    explicit State(engine::Engine& e, PurchaseStore& store)
        : engine(e),
          controller(store),
          extensions(store),
          collection(store),
          init(SdkSettings::Current().For(kSection, "init")),
          purchase(SdkSettings::Current().For(kSection, "purchase")) {}

    engine::Engine& engine;
    StoreController controller;
    ExtensionProvider extensions;
    ProductCollection collection;
    Behaviour init;
    Behaviour purchase;
    ProductCatalog catalog = ProductCatalog::LoadDefault();
    Ledger ledger;

    std::vector<Product> products;
    bool initialized = false;
    // Set by the first successful Initialize and not reset, so a second one in the same run
    // delivers nothing again. A failed attempt leaves it false, and the next success still
    // redelivers.
    bool redelivered = false;
    engine::Lifetime::Weak owner;
    StoreListener* listener = nullptr;

    // The purchase now waiting for its answer. Owner and listener are copied at the request, so a
    // later Initialize with another listener does not redirect the answer.
    struct Open {
        uint64_t id = 0;
        std::string productId;
        engine::Lifetime::Weak owner;
        StoreListener* listener = nullptr;
    };
    std::optional<Open> open;
    // Gives each purchase its own id, so a late answer cannot end a newer purchase. If purchase 1
    // was abandoned and 2 is open, Resolve(1, ...) finds id 2 and returns.
    uint64_t nextOpen = 1;
    engine::Ref<engine::SceneObject> dialog;
    // True only while this store has reported a focus loss that it still has to give back.
    bool focusTaken = false;
    engine::Lifetime lifetime;

    // Asked for at each use and not held in a member, unlike the two behaviours above.
    bool LeavePending() const { return json::GetBool(SdkSettings::Current().Section(kSection), "leave_pending", false); }
    bool TakesFocus() const { return json::GetBool(SdkSettings::Current().Section(kSection), "focus_loss", false); }

    // The pointer leads into `products`, which BuildProducts clears and refills, so it must not be
    // kept across frames. Anything that has to last is copied.
    Product* Find(std::string_view id) {
        for (auto& p : products)
            if (p.definition.id == id) return &p;
        return nullptr;
    }

    // Rebuilds the list in the order of the builder, leaving out what the catalogue does not know.
    // Earlier receipts go with the old list and are put back from the ledger in the second loop.
    void BuildProducts(const ConfigurationBuilder& builder) {
        products.clear();
        for (const auto& def : builder.Products()) {
            const CatalogItem* item = catalog.Find(def.id);
            if (!item) {
                engine::Log::Warning("[Store] " + def.id + " is not in the catalogue; the store does not list it");
                continue;
            }
            // A product asked for twice is listed once, with the type and store id of its first
            // request.
            if (Find(def.id)) continue;
            Product p;
            // The builder's store id wins over the catalogue's, and the type is the builder's too.
            // Title, price and currency come from the catalogue.
            p.definition = {def.id, def.storeSpecificId.empty() ? item->storeId : def.storeSpecificId, def.type};
            p.metadata = {item->priceText, item->title, item->currency, item->price};
            products.push_back(std::move(p));
        }
        for (auto& p : products) {
            const Transaction* t = nullptr;
            // An owned record is ignored if the game now asks for the product as a consumable.
            // Otherwise it goes before a pending one; without it the first pending entry is used.
            if (auto it = ledger.owned.find(p.definition.id); it != ledger.owned.end() && p.definition.type != ProductType::Consumable)
                t = &it->second;
            for (const auto& pend : ledger.pending)
                if (!t && pend.productId == p.definition.id) t = &pend;
            if (t) Receive(p, *t);
        }
    }

    static void Receive(Product& p, const Transaction& t) {
        p.transactionID = t.transactionId;
        p.receipt = t.receipt;
        p.hasReceipt = true;
    }

    // Uses up a number: with nextTransaction at 7 the id is "sim-7" and the count becomes 8. The
    // new count is only in memory until the caller saves the ledger.
    Transaction NewTransaction(const Product& p) {
        Transaction t;
        t.productId = p.definition.id;
        t.transactionId = "sim-" + std::to_string(ledger.nextTransaction++);
        t.receipt = json::Dump(Json{{"Store", "sim"}, {"TransactionID", t.transactionId}, {"Payload", p.definition.storeSpecificId}});
        return t;
    }

    // Delivers `t` to the listener; a purchase the listener completes is no longer pending, unless the
    // settings keep it so.
    void Deliver(StoreListener& to, const Transaction& t) {
        // A product that is no longer listed is not delivered, and its ledger entry stays for a
        // later start.
        Product* p = Find(t.productId);
        if (!p) return;
        // The listener gets a copy carrying this transaction, so delivering a consumable does not
        // write its receipt into the listed product.
        Product delivered = *p;
        Receive(delivered, t);
        PurchaseProcessingResult result = to.ProcessPurchase(delivered);
        // Read after the listener has run, since the listener may have cleared the transaction log
        // in the meantime. An answer of Pending adds the purchase if none of that product is kept
        // yet; Complete removes it, matched by product id.
        bool pending = ledger.IsPending(t.productId);
        if (result == PurchaseProcessingResult::Pending && !pending) {
            ledger.pending.push_back(t);
            ledger.Save();
        } else if (result == PurchaseProcessingResult::Complete && pending && !LeavePending()) {
            std::erase_if(ledger.pending, [&](const Transaction& e) { return e.productId == t.productId; });
            ledger.Save();
        }
    }

    // Can be called with no dialog up, as after a scripted answer. The flag is cleared before the
    // focus is reported, so a nested call does not report it twice.
    void CloseDialog() {
        if (engine::SceneObject* d = dialog.Get()) engine::Destroy(*d);
        dialog = {};
        if (focusTaken) {
            focusTaken = false;
            engine.GetApplication().NotifyFocus(true);
        }
    }

    // Ends the open purchase with a scripted outcome or a click, in a frame after it was asked for.
    void Resolve(uint64_t openId, const std::string& outcome) {
        // Drops an answer whose purchase has already ended or been replaced, such as the cancel a
        // dialog sends when it is destroyed after its purchase was abandoned.
        if (!open || open->id != openId) return;
        CloseDialog();
        // The purchase is taken out of `open` before the listener is called, so the listener can
        // start the next one from inside its callback without being refused.
        Open o = std::move(*open);
        open.reset();
        Product* p = Find(o.productId);
        // The dialog is closed and the focus given back by now. With the owner gone nobody can be
        // told, so nothing is bought either, even if the answer was "buy".
        if (!p || !o.owner.Alive()) return;
        if (outcome == "buy" || outcome == Behaviour::kOk) {
            Transaction t = NewTransaction(*p);
            // Subscriptions are recorded as owned just like non-consumables. A consumable leaves
            // no owned record and can be bought again.
            if (p->definition.type != ProductType::Consumable) {
                ledger.owned[t.productId] = t;
                Receive(*p, t);
            }
            if (LeavePending()) ledger.pending.push_back(t);
            // Saved before delivery, so the ownership and the used number are already written when
            // the listener's code runs. The pending entry, if the settings want one, goes out in
            // the same write.
            ledger.Save();
            engine::Log::Info(kTag, "Bought " + t.productId + " (" + t.transactionId + ")");
            Deliver(*o.listener, t);
            return;
        }
        // "cancel" becomes UserCancelled and a name from the table, such as "PaymentDeclined",
        // becomes that reason. The plain failure stays Unknown without complaint, while any other
        // text is logged as an error and also ends as Unknown.
        PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
        if (outcome == "cancel") reason = PurchaseFailureReason::UserCancelled;
        else if (auto named = ReasonFromName(outcome)) reason = *named;
        else if (outcome != Behaviour::kFail) engine::Log::Error(kTag, "Unknown purchase outcome \"" + outcome + "\"; it fails as Unknown");
        engine::Log::Info(kTag, "Purchase of " + o.productId + " failed: " + ReasonName(reason));
        Product failed = *p;
        o.listener->OnPurchaseFailed(&failed, reason);
    }

    // With no script and no failure set up, a headless purchase is cancelled and NextOutcome is
    // not asked. Nothing is bought unless the settings say so.
    std::string NextScripted() {
        if (purchase.script.empty() && !purchase.fail && purchase.failRate <= 0) return "cancel";
        return purchase.NextOutcome();
    }
};

PurchaseStore::PurchaseStore(engine::Engine& engine) : state_(std::make_unique<State>(engine, *this)) {
    state_->ledger.Load();
}

// Defined here because State is complete only in this file, and the unique_ptr needs the full type
// to delete it.
PurchaseStore::~PurchaseStore() = default;

PurchaseStore& PurchaseStore::Current() { return engine::Engine::Current().Module<PurchaseStore>(); }

bool PurchaseStore::IsInitialized() const { return state_->initialized; }
const std::vector<Product>& PurchaseStore::Products() const { return state_->products; }
const Product* PurchaseStore::FindProduct(std::string_view id) const { return state_->Find(id); }
// A purchase whose owner has died no longer counts as open, although its record stays until the
// next InitiatePurchase clears it.
bool PurchaseStore::PurchaseOpen() const { return state_->open && state_->open->owner.Alive(); }
engine::SceneObject* PurchaseStore::Dialog() const { return state_->dialog.Get(); }

// The listener is held by reference and must live at least as long as the owner, while the builder
// is copied and may go at once.
void PurchaseStore::Initialize(engine::Lifetime::Weak owner, StoreListener& listener, const ConfigurationBuilder& builder) {
    State& s = *state_;
    // Drawn at the request and not when the answer is due, so scripted outcomes follow the order
    // of the calls whatever the delay.
    const bool fails = s.init.NextFails();
    Answers::Current().After(owner, s.init.delay, [&s, owner, &listener, builder, fails] {
        if (fails) {
            engine::Log::Error(kTag, "Initialisation failed: the store is unavailable");
            listener.OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable, "The store is unavailable");
            return;
        }
        s.BuildProducts(builder);
        if (s.products.empty()) {
            engine::Log::Error(kTag, "Initialisation failed: no product is available");
            listener.OnInitializeFailed(InitializationFailureReason::NoProductsAvailable, "No product is available");
            return;
        }
        // All set before OnInitialized, so the listener can already start a purchase from inside
        // that call.
        s.initialized = true;
        s.owner = owner;
        s.listener = &listener;
        listener.OnInitialized(s.controller, s.extensions);
        if (s.redelivered) return;
        s.redelivered = true;
        // Owned non-consumables and pending purchases come again after each start, in the next frame.
        std::vector<Transaction> again;
        // An owned product that is also pending is left to the pending loop below, or it would be
        // delivered twice. Pending entries of products not listed this time are passed over and
        // stay in the ledger.
        for (const auto& p : s.products)
            if (auto it = s.ledger.owned.find(p.definition.id);
                it != s.ledger.owned.end() && p.definition.type != ProductType::Consumable && !s.ledger.IsPending(p.definition.id))
                again.push_back(it->second);
        for (const auto& t : s.ledger.pending)
            if (s.Find(t.productId)) again.push_back(t);
        for (auto& t : again)
            Answers::Current().After(owner, Delay::Now(), [&s, &listener, t] { s.Deliver(listener, t); });
    });
}

// The checks run in a fixed order: no listener, an abandoned purchase to clear, unknown id,
// another purchase open, already owned. Only a request that passes them all takes an id and
// becomes the open purchase.
void PurchaseStore::InitiatePurchase(const std::string& productId) {
    State& s = *state_;
    if (!s.listener || !s.owner.Alive()) {
        engine::Log::Error(kTag, "Purchase of " + productId + " before the store was initialised; nobody hears it");
        return;
    }
    StoreListener* listener = s.listener;
    // Copies the product because the list may be rebuilt before the answer is due. An empty copy
    // reaches the listener as null.
    auto fail = [&](const Product* product, PurchaseFailureReason reason) {
        std::optional<Product> copy;
        if (product) copy = *product;
        Answers::Current().After(s.owner, Delay::Now(), [listener, copy, reason] {
            listener->OnPurchaseFailed(copy ? &*copy : nullptr, reason);
        });
    };
    // The owner of the open purchase died without an answer. The record goes first, so the cancel
    // sent by the closing dialog matches nothing, and the new request is not refused because of
    // the old one.
    if (s.open && !s.open->owner.Alive()) {
        s.open.reset();
        s.CloseDialog();
    }
    const Product* product = s.Find(productId);
    if (!product) {
        engine::Log::Error(kTag, "Purchase of an unknown product: " + productId);
        fail(nullptr, PurchaseFailureReason::ProductUnavailable);
        return;
    }
    if (s.open) {
        engine::Log::Error(kTag, "Purchase of " + productId + " while " + s.open->productId + " is open; refused");
        fail(product, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    if (product->definition.type != ProductType::Consumable && s.ledger.owned.contains(productId)) {
        engine::Log::Info(kTag, "Purchase of " + productId + " refused: already owned");
        fail(product, PurchaseFailureReason::AlreadyOwned);
        return;
    }
    const uint64_t id = s.nextOpen++;
    s.open = State::Open{id, productId, s.owner, listener};
    // The "null" backend has no window to show a dialog in, so the outcome comes from the
    // settings.
    if (s.engine.Module<engine::RenderSystem>().Backend().Name() == "null") {
        std::string outcome = s.NextScripted();
        if (outcome == "silent") {
            // A request lost on the way: nothing answers and nothing stays open.
            engine::Log::Info(kTag, "Purchase of " + productId + " is never answered");
            s.open.reset();
            return;
        }
        // Tied to the owner, so Resolve does not run once the owner is gone; PurchaseOpen and the
        // next request allow for the record left behind.
        Answers::Current().After(s.owner, s.purchase.delay, [&s, id, outcome = std::move(outcome)] { s.Resolve(id, outcome); });
        return;
    }
    // A click answers at the next frame's task phase, as the platform's sheet would after closing.
    s.dialog = PurchaseDialog::Open(product->metadata.localizedTitle, product->metadata.localizedPriceString,
                                    [&s, id](const std::string& outcome) {
                                        // Tied to the state's lifetime and not to the owner's, so
                                        // a click still reaches Resolve after the owner has died,
                                        // and the focus is given back.
                                        Answers::Current().After(s.lifetime, Delay::Now(), [&s, id, outcome] { s.Resolve(id, outcome); });
                                    });
    // Focus is taken only from an application that has it. Otherwise CloseDialog would later
    // report a focus gain that did not happen.
    if (s.TakesFocus() && s.engine.GetApplication().IsFocused()) {
        s.focusTaken = true;
        s.engine.GetApplication().NotifyFocus(false);
    }
}

// Leaves owned products alone, and writes the file only if something was pending.
void PurchaseStore::ClearTransactionLog() {
    if (state_->ledger.pending.empty()) return;
    state_->ledger.pending.clear();
    state_->ledger.Save();
}

// These wrappers hold no state of their own and pass straight to the store. Products obtained
// through them are good only until the next initialisation rebuilds the list.
const Product* ProductCollection::WithID(std::string_view id) const { return store_.FindProduct(id); }
const std::vector<Product>& ProductCollection::all() const { return store_.Products(); }
void StoreController::InitiatePurchase(const std::string& productId) { store_.InitiatePurchase(productId); }
void ExtensionProvider::ClearTransactionLog() { store_.ClearTransactionLog(); }

}  // namespace sdk::store
