/*
 * Buys the configuration's store items and loads the products the store adapter sells. A product
 * load starts once live-ops is initialised; its result goes to the adapter, whose readiness gates
 * real-money prices. A purchase then takes one of three paths: store payment, rewarded video, or a
 * free or soft charge made while the configuration service handles the request. Callbacks that
 * outlive a call hold the store item by shared pointer and reach the buy button's provider only
 * while its lifetime lasts. On success the reward comes first, then the reports, then the
 * announcement to listeners and the caller's answer.
 */
#include "liveops/PurchaseService.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "liveops/BasePurchaseProvider.h"
#include "liveops/EventExtensions.h"
#include "liveops/EventService.h"
#include "liveops/InventoryService.h"
#include "liveops/LiveOpsService.h"
#include "liveops/RewardService.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/core/Answers.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {
using sdk::liveops::ConfigService;
using sdk::liveops::PriceType;

// The fields follow PaymentInfo's order, with the receipt ahead of the product id; the price is
// narrowed from double to float.
sdk::liveops::PaymentInfo ProductInfo::ToPaymentInfo() const {
    return {TransactionID, static_cast<float>(LocalizedPrice), Receipt, ProductID, IsoCurrencyCode};
}

PurchaseService::PurchaseService(LiveOpsService& liveOps, InventoryService& inventory, RewardService& reward,
                                 EventService& events)
    : liveOps_(liveOps), inventory_(inventory), reward_(reward), events_(events) {
    // Subscribed in the constructor, before Initialize can start a load, so no product list
    // arrives unheard.
    loader_.OnProductsLoaded.Add(lifetime_, [this](const std::vector<sdk::liveops::Product>& products) {
        if (auto* a = adapter_.Get())
            a->InitializeWithProducts(products, [this, life = lifetime_.GetWeak()] {
                // The adapter may answer after this service has gone, so the weak lifetime is
                // checked before any member is touched.
                if (life.Alive()) OnPurchaseAdapterInitialized.InvokeCatching();
            });
    });
}

void ProductsLoader::LoadAllProducts() {
    if (status_ == ProductsLoadStatus::LOADING) return;
    // Set before the request: set afterwards, it would overwrite the status left by an answer that
    // came at once.
    status_ = ProductsLoadStatus::LOADING;
    ConfigService::Instance().GetProducts(lifetime_, true, [this](const sdk::liveops::ProductsResult& r) {
        if (r.failed) {
            status_ = ProductsLoadStatus::FAILED;
            // Only error code 0 is retried on a timer. Any other failure stays FAILED until
            // ValidateProductsLoaded asks again.
            if (r.errorCode == 0)
                sdk::Answers::Current().After(lifetime_, sdk::Delay::Ms(RELOAD_INTERVAL), [this] {
                    // ValidateProductsLoaded may have started a new load during the wait; the
                    // timer then finds LOADING or SUCCESS and does nothing.
                    if (status_ == ProductsLoadStatus::FAILED) LoadAllProducts();
                });
            return;
        }
        // Set before the listeners run, so one that reads Status() already sees SUCCESS.
        status_ = ProductsLoadStatus::SUCCESS;
        OnProductsLoaded.InvokeCatching(r.products);
    });
}

namespace {

// What contains the store item, as the reports name it: the shop slot, or the configured offer or chain
// of an activation.
std::string ParentItemId(const PurchaseRequest& request) {
    // A parent named by the caller wins over any lookup.
    if (!request.parentItemId.empty()) return request.parentItemId;
    auto& sdk = ConfigService::Instance();
    switch (request.target) {
    case sdk::liveops::PurchaseTarget::ShopSlot: return request.targetId;
    // The target id names one activation, while reports want the configured offer behind it. An
    // activation no longer in the active list falls through to the raw target id.
    case sdk::liveops::PurchaseTarget::GameOffer:
        for (const auto& o : sdk.ActiveOffers())
            if (o.instanceId == request.targetId && o.offer) return o.offer->GetId();
        break;
    case sdk::liveops::PurchaseTarget::GameOfferGroup:
        for (const auto& g : sdk.ActiveOfferGroups())
            if (g.instanceId == request.targetId && g.group) return g.group->GetId();
        break;
    }
    return request.targetId;
}

// The request carries a raw pointer, so each use goes through this check; a request made without a
// provider also yields null and its reports are skipped.
BasePurchaseProvider* LiveProvider(const PurchaseRequest& request) {
    return request.provider && request.providerLife.Alive() ? request.provider : nullptr;
}

void TellStoreFailure(const PurchaseRequest& request) {
    if (auto* p = LiveProvider(request)) p->TrackIAPPurchaseFailure();
}

void TellSoftPurchase(const PurchaseRequest& request) {
    if (auto* p = LiveProvider(request)) p->TrackSoftPurchase();
}

}  // namespace

void PurchaseService::Initialize(IPurchaseAdapter& adapter) {
    // Held together with the adapter's own lifetime, so adapter_.Get() has to be tested at each
    // use. It is set before loading because the loaded products are handed to it.
    adapter_ = Held<IPurchaseAdapter>(&adapter, adapter.GetLifetime());
    if (liveOps_.IsInitialized) LoadProducts();
    else liveOps_.OnLiveOpsInitialized.Add(lifetime_, [this] { LoadProducts(); });
}

bool PurchaseService::IsPurchaseAdapterReady() const {
    auto* a = adapter_.Get();
    return a && a->IsInitialized();
}

void PurchaseService::LoadProducts() { loader_.LoadAllProducts(); }

// Empty when there is no adapter or the adapter does not know the product. Readiness is not tested
// here; GetPrice does that first.
std::optional<ProductInfo> PurchaseService::GetProductInfo(const sdk::liveops::StoreItem& storeItem) const {
    auto* a = adapter_.Get();
    if (!a) return std::nullopt;
    return a->GetProductInfo(storeItem.Price.Product.productId);
}

std::string PurchaseService::GetPrice(const sdk::liveops::StoreItem& storeItem) const {
    if (IsPurchaseAdapterReady())
        if (auto info = GetProductInfo(storeItem)) return info->LocalizedPriceString;
    return ConfigService::Instance().Localize("DEFAULT/Loading...");
}

// With the event name "gems", id "i7" and parent "slot3", the placement is "gems__rv__i7" and the
// reported item_name is "gems_slot3".
RewardedAdRequest PurchaseService::RewardedRequestFor(const sdk::liveops::StoreItem& storeItem, const std::string& parentItemId) {
    using liveops::events::EventExtensions;
    const std::string name = EventExtensions::ToEventParameter(storeItem.Name);
    RewardedAdRequest r;
    r.placement = name + "__rv__" + storeItem.GetId();
    r.reward.product = EventExtensions::ToAnalyticsProduct(storeItem.Reward.items);
    r.additionalData = engine::Json{{"shop_data", {{"item_name", name + "_" + parentItemId}}}};
    return r;
}

void PurchaseService::ValidateProductsLoaded() {
    // A load that runs, has succeeded or was never started is left alone.
    if (loader_.Status() == ProductsLoadStatus::FAILED) LoadProducts();
}

bool PurchaseService::CanAfford(const std::string& storeItemId) const {
    auto item = ConfigService::Instance().Models().Get<sdk::liveops::StoreItem>(storeItemId);
    auto* wallet = inventory_.Adapter();
    // An unknown item or a missing wallet counts as not affordable.
    if (!item || !wallet) return false;
    // One short entry is enough to refuse: with 100 coins and 4 keys, a price of 80 coins and 5
    // keys fails on the keys. An empty price list passes.
    for (const auto& price : item->Price.Items)
        if (wallet->GetItemAmount(price.itemId) < price.count) return false;
    return true;
}

bool PurchaseService::IsAvailable(const PurchaseRequest& request) const {
    return ConfigService::Instance().CheckPurchase(request.target, request.targetId, request.storeItemId).success;
}

// Listeners hear of the purchase before the caller does; an empty callback is allowed.
void PurchaseService::Finish(const std::string& storeItemId, std::function<void(bool)>& done) {
    OnStoreItemPurchased.InvokeCatching(storeItemId);
    if (done) done(true);
}

void PurchaseService::Purchase(const PurchaseRequest& request, std::function<void(bool success)> onFinished) {
    auto& sdk = ConfigService::Instance();
    auto item = sdk.Models().Get<sdk::liveops::StoreItem>(request.storeItemId);
    // Captures by reference, so it may only be called before this method returns and before
    // onFinished is moved into a callback.
    auto fail = [&](const std::string& why) {
        engine::Log::Error("[OFFER SYSTEM] Purchase of " + request.storeItemId + " refused: " + why);
        if (onFinished) onFinished(false);
    };
    if (!item) return fail("unknown store item");
    // Tested before any payment, since without an adapter the paid reward could not be handed out.
    if (!reward_.IsInitialized()) return fail("no reward adapter");
    const auto& price = item->Price;
    // A hard price that is free skips the store and takes the free path below.
    if (price.Type == PriceType::Hard && !price.IsFree()) {
        if (!IsPurchaseAdapterReady()) {
            TellStoreFailure(request);
            return fail("the store is not ready");
        }
        // Checked before the store takes the money: afterwards the reward is owed whatever the limit says.
        if (!IsAvailable(request)) {
            TellStoreFailure(request);
            return fail("not on sale now");
        }
        // The parent is looked up now, because the offer may have left the active list by the time
        // the store answers. The callback is mutable so that it can move `done` onwards.
        adapter_->Purchase(price.Product.productId, [this, life = lifetime_.GetWeak(), request, item, parent = ParentItemId(request),
                                                     done = std::move(onFinished)](bool ok) mutable {
            if (!life.Alive()) return;
            if (!ok) {
                TellStoreFailure(request);
                if (done) done(false);
                return;
            }
            // The adapter is tested again, as it may have gone while the player was paying.
            // Without product info the event and the payment record are sent with default values.
            auto info = adapter_ ? adapter_->GetProductInfo(item->Price.Product.productId) : std::nullopt;
            events_.IAPsPurchase(*item, parent, info.value_or(ProductInfo{}));
            const sdk::liveops::PaymentInfo payment = info ? info->ToPaymentInfo() : sdk::liveops::PaymentInfo{};
            ConfigService::Instance().HardPurchase(
                lifetime_, request.target, request.targetId, request.storeItemId, payment, request.platform,
                [this, request, payment, item, done = std::move(done)](const sdk::liveops::PurchaseResult& r) mutable {
                    // The store has taken the money: the reward is granted whatever the service's books say.
                    if (!r.success) engine::Log::Error("[OFFER SYSTEM] The service did not record " + item->GetId() + ": " + r.error);
                    reward_.GrantReward(item, request.collectionPoint);
                    auto* p = LiveProvider(request);
                    // With no live provider to wait for, the purchase is announced at once;
                    // otherwise the announcement follows the provider's own report.
                    if (!p) return Finish(item->GetId(), done);
                    p->TrackIAPPurchaseSuccess(payment, [this, life = lifetime_.GetWeak(), item, done = std::move(done)]() mutable {
                        if (life.Alive()) Finish(item->GetId(), done);
                    });
                });
        });
        return;
    }
    if (price.Type == PriceType::Ads) return PurchaseByAds(request, item, std::move(onFinished));
    // Free or soft: availability and the wallet are checked when the service answers, every price item is
    // charged, the reward granted, and only then is the purchase recorded.
    if (!price.IsFree() && !CanAfford(item->GetId())) return fail("not enough in the wallet");
    // Two callbacks are passed: the first handles the final result, the second charges and grants
    // and returns whether the purchase may go on.
    sdk.SoftPurchase(
        lifetime_, request.target, request.targetId, request.storeItemId,
        [this, request, item, parent = ParentItemId(request), done = std::move(onFinished)](const sdk::liveops::PurchaseResult& r) mutable {
            if (!r.success) {
                if (done) done(false);
                return;
            }
            if (item->Price.IsFree()) events_.FreePurchase(*item, parent);
            else events_.SoftPurchase(*item, parent);
            TellSoftPurchase(request);
            Finish(item->GetId(), done);
        },
        [this, item, point = request.collectionPoint] {
            // The balance may have changed since the check above. Testing the whole price before
            // removing anything means a refusal leaves the wallet untouched.
            if (!item->Price.IsFree() && !CanAfford(item->GetId())) {
                engine::Log::Error("[OFFER SYSTEM] Purchase of " + item->GetId() + " refused: not enough in the wallet");
                return false;
            }
            for (const auto& p : item->Price.Items) inventory_.RemoveItem(p.itemId, p.count);
            reward_.GrantReward(item, point);
            return true;
        });
}

void PurchaseService::Purchase(BasePurchaseProvider& provider, const std::string& collectionPoint,
                               std::function<void(bool success)> onComplete) {
    PurchaseRequest request = provider.GetPurchaseRequest();
    request.collectionPoint = collectionPoint;
    request.platform = provider.GetPlatform();
    // When this is empty, ParentItemId falls back to the target's record.
    request.parentItemId = provider.GetUnnyId();
    request.provider = &provider;
    // The weak lifetime goes with the raw pointer, so a button destroyed during the payment is
    // skipped and the purchase still completes.
    request.providerLife = provider.GetLifetime().GetWeak();
    Purchase(request, std::move(onComplete));
}

void PurchaseService::PurchaseByAds(const PurchaseRequest& request, std::shared_ptr<sdk::liveops::StoreItem> item,
                                    std::function<void(bool)> onFinished) {
    const std::string parent = ParentItemId(request);
    // Checked before the video, so the player does not watch one for an item that cannot be sold.
    if (!IsAvailable(request)) {
        engine::Log::Error("[OFFER SYSTEM] Purchase of " + item->GetId() + " refused: not on sale now");
        if (onFinished) onFinished(false);
        return;
    }
    // The layer may report both the reward and the close: the caller hears once.
    auto done = std::make_shared<std::function<void(bool)>>(std::move(onFinished));
    auto finish = [done](bool ok) {
        // The function is taken out before it is called, so a second or nested call finds it empty
        // and does nothing.
        if (auto f = std::exchange(*done, {})) f(ok);
    };
    // Set while the completing video's purchase is being recorded: the close then waits for its answer.
    auto settling = std::make_shared<bool>(false);
    const RewardedAdRequest ad = RewardedRequestFor(*item, parent);
    const bool shown = sdk::ads::AdLayer::Current().ShowRewarded(
        lifetime_, ad.placement,
        [this, request, item, parent, finish, settling] {
            auto& sdk = ConfigService::Instance();
            // While AdWatched returns false the price is not yet paid in full: the caller hears
            // false and nothing is granted.
            if (!sdk.AdWatched(item->GetId())) return finish(false);
            *settling = true;
            sdk.SoftPurchase(
                lifetime_, request.target, request.targetId, request.storeItemId,
                [this, request, item, parent, finish](const sdk::liveops::PurchaseResult& r) {
                    // The videos are paid and their count spent: the reward is owed whatever the service's books say.
                    if (!r.success) {
                        engine::Log::Error("[OFFER SYSTEM] The service did not record " + item->GetId() + ": " + r.error);
                        reward_.GrantReward(item, request.collectionPoint);
                    }
                    events_.AdsPurchase(*item, parent);
                    TellSoftPurchase(request);
                    // Finish is not used here because the caller's answer has to pass through the
                    // one-shot `finish`.
                    OnStoreItemPurchased.InvokeCatching(item->GetId());
                    finish(true);
                },
                [this, item, point = request.collectionPoint] {
                    // There is no wallet to check or charge: the watched videos were the price.
                    reward_.GrantReward(item, point);
                    return true;
                });
        },
        [finish, settling] {
            // Closing without a completed price answers false; after an answer already given it
            // has no effect.
            if (!*settling) finish(false);
        },
        ad.reward, ad.additionalData);
    if (!shown) {
        engine::Log::Warning("[OFFER SYSTEM] No rewarded video for " + item->GetId());
        // Nothing was shown, so the caller is answered here; had a callback already answered, this
        // call would do nothing.
        finish(false);
    }
}

// Records a purchase made outside this service: no reward, event or announcement follows. A call
// before live-ops is initialised is dropped, not queued.
void PurchaseService::TrackExternalPurchase(const std::string& productId, const std::string& currencyCode, float localizedPrice) {
    if (!liveOps_.IsInitialized) return;
    engine::Random random;
    // Two random numbers written one after the other; the same text serves as transaction id and
    // receipt.
    std::string guid = std::to_string(random.NextUInt()) + std::to_string(random.NextUInt());
    ConfigService::Instance().HardPurchase(sdk::liveops::PaymentInfo{guid, localizedPrice, guid, productId, currencyCode}, 7);
}

}  // namespace kinloom
