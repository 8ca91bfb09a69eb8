/*
 * Gives the ways of paying for a store item (free, rewarded videos, in-app purchase, soft
 * currency) one common form: a price text, an icon, availability and a StatusChanged signal. The
 * ads provider asks its sources afresh on every call. The in-app provider keeps the product info
 * and the soft currency one keeps whether the balance suffices, and the subscriptions made in
 * SubscribeListeners bring those kept values up to date before they raise the signal.
 */
#include "liveops/BasePriceProvider.h"

#include <algorithm>

#include "engine/Format.h"
#include "engine/Log.h"
#include "foundation/config/EventSchema.h"
#include "liveops/InventoryService.h"
#include "liveops/ItemsExtensions.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {
using sdk::liveops::ConfigService;

namespace {
std::string Localized(const std::string& key) { return ConfigService::Instance().Localize(key); }
}  // namespace

std::string FreePriceProvider::GetPriceText() { return Localized("DEFAULT/CLAIM"); }

// ---- ads ----------------------------------------------------------------------------------------------------

int AdsPriceProvider::Watched() const { return ConfigService::Instance().Purchases().AdsWatched(StoreItem->GetId()); }
// The service counts a price of no videos as one.
int AdsPriceProvider::Required() const { return std::max(StoreItem->Price.Ads, 1); }

bool AdsPriceProvider::IsAvailable() { return sdk::ads::AdLayer::Current().IsRewardedReady(); }

std::string AdsPriceProvider::GetPriceText() {
    const int watched = Watched(), required = Required();
    // Progress is tested before the single-video case, so one required video reads as free before
    // it is watched and as a claim afterwards. With three required, one watched gives "1/3" and
    // three give the claim text.
    if (watched >= required) return Localized("DEFAULT/CLAIM");
    if (required == 1) return Localized("DEFAULT/FREE");
    return engine::Format("{0}/{1}", watched, required);
}

void AdsPriceProvider::TryLoadIcon(const std::function<void(const PriceIcon&)>& callback) {
    // Once enough videos are watched the callback still runs, with an empty icon, so a video icon
    // set earlier can be replaced.
    callback(Watched() >= Required() ? PriceIcon() : _rvIcon);
}

void AdsPriceProvider::SubscribeListeners() {
    // The new readiness is not passed on; whoever hears StatusChanged has to query the provider
    // again. The callback captures this, so the subscription must not outlive the provider.
    listeners_.push_back(sdk::ads::AdLayer::Current().OnRewardedReadinessChanged.Subscribe([this](bool) { StatusChanged.InvokeCatching(); }));
}

// ---- in-app -------------------------------------------------------------------------------------------------

InAppPurchasePriceProvider::InAppPurchasePriceProvider(std::shared_ptr<sdk::liveops::StoreItem> storeItem,
                                                       PurchaseService& purchaseService)
    : BasePriceProvider(std::move(storeItem)), _purchaseService(purchaseService) {
    // If the adapter is not ready, the product info stays empty and the item unavailable until the
    // callback in SubscribeListeners fetches it.
    if (_purchaseService.IsPurchaseAdapterReady()) _productInfo = _purchaseService.GetProductInfo(*StoreItem);
}

// A ready adapter is not enough: the store must also have returned a product for this item.
bool InAppPurchasePriceProvider::IsAvailable() { return _purchaseService.IsPurchaseAdapterReady() && _productInfo.has_value(); }

std::string InAppPurchasePriceProvider::GetPriceText() { return _purchaseService.GetPrice(*StoreItem); }

void InAppPurchasePriceProvider::SubscribeListeners() {
    listeners_.push_back(_purchaseService.OnPurchaseAdapterInitialized.Subscribe([this] {
        // Fetched before the signal, so a listener that calls IsAvailable in response already sees
        // the new product info.
        _productInfo = _purchaseService.GetProductInfo(*StoreItem);
        StatusChanged.InvokeCatching();
    }));
}

// ---- soft currency ------------------------------------------------------------------------------------------

SoftCurrencyPriceProvider::SoftCurrencyPriceProvider(std::shared_ptr<sdk::liveops::StoreItem> storeItem,
                                                     InventoryService& inventoryService)
    : BasePriceProvider(std::move(storeItem)), _inventoryService(inventoryService) {
    // Only the first entry of the price is used. An empty price leaves both the price item and the
    // inventory item unset, which makes the provider unavailable.
    if (!StoreItem->Price.Items.empty()) {
        _priceItem = StoreItem->Price.Items.front();
        _inventoryItem = _inventoryService.GetItem(_priceItem->itemId);
    }
    // Never sold: without an inventory entry nothing can be charged.
    if (!_inventoryItem) {
        const std::string text = "[Store] Store item " + StoreItem->GetId() + " is priced in " +
                                 (_priceItem ? _priceItem->itemId : std::string("nothing")) + ", which the inventory lacks";
        // Before the game has handed over its wallet every item is missing; that is no configuration fault.
        if (_inventoryService.IsLoaded()) engine::Log::Error(text);
        else engine::Log::Warning(text + " (not loaded yet)");
    }
    // Has to follow the lookups above, as the result depends on both items.
    _isAvailable = ComputeAvailable();
}

bool SoftCurrencyPriceProvider::ComputeAvailable() const {
    // An exact balance is enough: at a price of 50, an amount of 50 is available and 49 is not.
    return _priceItem && _inventoryItem && _inventoryItem->Amount >= _priceItem->count;
}

std::string SoftCurrencyPriceProvider::GetPriceText() {
    return _priceItem ? ItemsExtensions::GetCountText(*_priceItem, nullptr) : std::string();
}

void SoftCurrencyPriceProvider::TryLoadIcon(const std::function<void(const PriceIcon&)>& callback) {
    if (!_priceItem || !_inventoryItem) return;
    // The item must also be known to the configuration. When either lookup fails the callback is
    // not called at all, unlike the ads provider, which passes an empty icon.
    if (!ConfigService::Instance().Models().Get<config::MyItem>(_priceItem->itemId)) return;
    callback(_inventoryItem->Icon);
}

void SoftCurrencyPriceProvider::SubscribeListeners() {
    // Without an inventory entry there is no balance to watch, and the provider stays unavailable.
    if (!_inventoryItem) return;
    // The balance may have moved while nobody listened.
    _isAvailable = ComputeAvailable();
    listeners_.push_back(_inventoryItem->OnAmountChanged.Subscribe([this] {
        const bool now = ComputeAvailable();
        // Only crossing the price is announced. At a price of 100, going from 120 to 110 is
        // silent, while going from 110 to 90 raises StatusChanged once.
        if (now == _isAvailable) return;
        _isAvailable = now;
        StatusChanged.InvokeCatching();
    }));
}

}  // namespace kinloom
