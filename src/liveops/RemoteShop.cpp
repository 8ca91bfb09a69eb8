/*
 * Opens, rebuilds and closes the configured shop window, and tells listeners when its availability
 * may have changed. OpenShop passes the availability gate, retries a failed product load, reports
 * the visit, then fills a new or already open window with the default store. The window's close
 * callback leads to Closed, which reports the unbought offers and drops the window.
 * RemoteShopService owns one shop and registers it, while the shop points back to the service for
 * the gate.
 */
#include "liveops/RemoteShop.h"

#include "app/LiveOpsInventoryConfig.h"
#include "engine/Log.h"
#include "foundation/ui/rewards/CurrencyAtlases.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/localisation/Localizable.h"
#include "liveops/EventService.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferService.h"
#include "liveops/OffersTracking.h"
#include "liveops/PurchaseService.h"
#include "liveops/ShopButtons.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

namespace {

// The first configured item with this id decides; an unknown id gives None.
GameItemType KindOf(const std::string& itemId) {
    for (const auto& item : LiveOpsInventoryConfig::ForRun().Items)
        if (item.UnnyId == itemId) return item.GameItemType;
    return GameItemType::None;
}

std::string ShopTitle() {
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    return localizer ? L10NData("shop.title", "Shop").GetTranslateValue(*localizer) : "Shop";
}

}  // namespace

// The order of the tests matters: an ad price reads "Watch ad" before IsFree is asked, and a free
// hard price reads "Free", not "Buy".
std::string RemoteShop::PriceText(const sdk::liveops::StorePrice& price) {
    using sdk::liveops::PriceType;
    if (price.Type == PriceType::Ads) return L10NData("shop.price.watch_ad", "Watch ad").GetRunningTranslateValue();
    if (price.IsFree()) return L10NData("skins.free", "Free").GetRunningTranslateValue();
    if (price.Type == PriceType::Hard) return L10NData("christmas_event23.snowman.buy", "Buy").GetRunningTranslateValue();
    std::string text;
    for (const auto& entry : price.Items) {
        const std::string_view emoji = CurrencyAtlases::Emoji(ToString(KindOf(entry.itemId)));
        // Entries are joined by spaces, and an item without an emoji shows its id: 50 of one with
        // an emoji and 3 of "key" read "50 <emoji> 3 key".
        text += (text.empty() ? "" : " ") + std::to_string(entry.count) + " " + (emoji.empty() ? entry.itemId : std::string(emoji));
    }
    return text;
}

ShopContext RemoteShop::Context() {
    ShopContext context;
    context.loader = &sdk::liveops::ConfigService::Instance().Views();
    // Null while the offer service is not initialised.
    context.offers = LiveOpsSystem::FindIfInitialized<OfferService>();
    // The function is passed, not its text, so the title is worked out when it is called.
    context.title = ShopTitle;
    return context;
}

bool RemoteShop::OpenShop(const std::string& shopName, const std::string& placement) {
    // With a service its full check applies; a shop built without one needs only the smart
    // objects.
    if (service_ ? !service_->IsRemoteShopAvailable() : !liveOps_.IsSmartObjectsReady) return false;
    if (purchases_) purchases_->ValidateProductsLoaded();
    engine::Log::Info("[Shop] Enter " + shopName + " from " + placement);
    if (auto* events = LiveOpsSystem::FindIfInitialized<EventService>()) events->ShopEnter(shopName, placement);
    auto* offers = LiveOpsSystem::FindIfInitialized<OfferService>();
    if (offers) offers->Tracking().TrackShopOffersImpressions();
    // An open window is kept and only shown again below, so its close callback still carries the
    // shop name it was first opened with.
    if (!window_.Get())
        window_ = ShopWindow::Open("RemoteShop " + shopName, Context(), [this, life = lifetime_.GetWeak(), shopName] {
            if (life.Alive()) Closed(shopName);
        });
    if (ShopWindow* window = window_.Get()) {
        auto& config = sdk::liveops::ConfigService::Instance();
        const sdk::liveops::DefaultStore store = config.GetDefaultStore();
        // The store is a local copy that lasts only for this call; null stands for a configuration
        // that is not initialised.
        window->Show(config.IsInitialized() ? &store : nullptr);
    }
    OnShopOpened.InvokeCatching();
    return true;
}

void RemoteShop::Closed(const std::string& shopName) {
    engine::Log::Info("[Shop] Closed " + shopName);
    // However it closes (its own button, a caller, a scene change), the shop's offers were left unbought.
    if (auto* offers = LiveOpsSystem::FindIfInitialized<OfferService>()) offers->Tracking().TrackShopOffersAbandoned();
    // Cleared before the listeners run, so they find IsOpen() false and may open the shop again.
    window_ = {};
    OnShopClosed.InvokeCatching();
}

void RemoteShop::CloseShop() {
    // The unbought offers are reported by Closed and not here, so other ways of closing are
    // covered too.
    if (auto* w = window_.Get()) w->Close();
}

// remoteShop is declared before liveOps_ and so is built first; it takes the constructor's
// parameter, not the member, which is not yet bound.
RemoteShopService::RemoteShopService(LiveOpsService& liveOps, PurchaseService& purchases)
    : remoteShop(liveOps, &purchases, this), liveOps_(liveOps) {
    registered_ = &remoteShop;
    // Availability needs both the profile and the smart objects, so either event raises the
    // change. It carries no value: listeners read IsRemoteShopAvailable.
    liveOps_.OnProfileLoaded.Add(*this, [this] { OnRemoteShopStatusChanged.InvokeCatching(); });
    liveOps_.OnSmartObjectsInitialized.Add(*this, [this] { OnRemoteShopStatusChanged.InvokeCatching(); });
}

bool RemoteShopService::IsRemoteShopAvailable() const {
    return registered_ && liveOps_.IsProfileReady() && liveOps_.IsSmartObjectsReady;
}

void RemoteShopService::SetRemoteShop(RemoteShop* shop) {
    if (shop == registered_) return;
    // Stored before the event, so listeners see the new shop; null makes the shop unavailable.
    registered_ = shop;
    OnRemoteShopStatusChanged.InvokeCatching();
}

void RemoteShopService::RefreshNotificationIcon() {
    if (icon_) icon_->RefreshIconState();
}

}  // namespace kinloom
