#include "liveops/RemoteShop.h"

#include "app/LiveOpsInventoryConfig.h"
#include "engine/Log.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/ui/rewards/CurrencyAtlases.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "liveops/EventService.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/BasePurchaseProvider.h"
#include "liveops/OfferPopupService.h"
#include "liveops/OfferService.h"
#include "liveops/OffersTracking.h"
#include "liveops/PurchaseService.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

namespace {

GameItemType KindOf(const std::string& itemId) {
    for (const auto& item : LiveOpsInventoryConfig::ForRun().Items)
        if (item.UnnyId == itemId) return item.GameItemType;
    return GameItemType::None;
}

// "500 Coins", or the item's own name where it has one ("No Ads 2 days").
std::string RewardText(const sdk::liveops::ServiceReward& reward) {
    std::string text;
    for (const auto& entry : reward.items) {
        const SimpleGameItem item(KindOf(entry.itemId), entry.count);
        std::string name = SimpleGameItemView::GetItemName(item);
        if (name.empty()) name = std::to_string(entry.count) + " " + (item.Type == GameItemType::None ? entry.itemId : SimpleGameItemView::GetKindName(item.Type));
        text += (text.empty() ? "" : "\n") + name;
    }
    return text;
}

std::string IconOf(const sdk::liveops::ServiceReward& reward) {
    if (reward.items.size() > 2) return "\U0001F381";  // a bundle
    if (reward.items.empty()) return {};
    return std::string(CurrencyAtlases::Emoji(ToString(KindOf(reward.items.front().itemId))));
}

std::string ShopTitle() {
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    return localizer ? L10NData("shop.title", "Shop").GetTranslateValue(*localizer) : "Shop";
}

}  // namespace

std::string RemoteShop::PriceText(const sdk::liveops::StorePrice& price) {
    using sdk::liveops::PriceType;
    if (price.Type == PriceType::Ads) return "Watch ad";
    if (price.IsFree()) return "Free";
    if (price.Type == PriceType::Hard) return "Buy";
    std::string text;
    for (const auto& entry : price.Items) {
        const std::string_view emoji = CurrencyAtlases::Emoji(ToString(KindOf(entry.itemId)));
        text += (text.empty() ? "" : " ") + std::to_string(entry.count) + " " + (emoji.empty() ? entry.itemId : std::string(emoji));
    }
    return text;
}

ShopSlotCard RemoteShop::SlotCard(const sdk::liveops::ActiveSlot& slot) {
    if (!slot.storeItem) return {};
    ShopSlotCard card{slot.storeItem->Name, IconOf(slot.storeItem->Reward), RewardText(slot.storeItem->Reward),
                      PriceText(slot.storeItem->Price), {}};
    PurchaseRequest request{sdk::liveops::PurchaseTarget::ShopSlot, slot.slot ? slot.slot->GetId() : std::string(), slot.storeItem->GetId()};
    // A slot over its limit shows when it comes back, with nothing to press.
    if (!slot.IsAvailable() || !purchases_ || !purchases_->IsAvailable(request)) return card;
    card.onBuy = [this, life = lifetime_.GetWeak(), request] {
        if (life.Alive() && purchases_) purchases_->Purchase(request, [](bool) {});
    };
    return card;
}

ShopSlotCard RemoteShop::OfferCard(const OfferData& offer) {
    ShopSlotCard card{offer.GetOfferName(), "\U0001F381", {}, {}, {}};
    std::shared_ptr<OfferData> shared;
    if (auto* offers = LiveOpsSystem::FindIfInitialized<OfferService>())
        for (const auto& o : offers->ShopSlotOffers)
            if (o.get() == &offer) shared = o;
    if (!shared) return card;
    if (auto tlo = std::dynamic_pointer_cast<TLOData>(shared)) {
        TLOPurchaseProvider provider(tlo);
        if (auto item = provider.GetStoreItem()) {
            card.reward = RewardText(item->Reward);
            card.icon = IconOf(item->Reward);
            card.price = PriceText(item->Price);
        }
        const PurchaseRequest request = provider.GetPurchaseRequest();
        if (purchases_ && purchases_->IsAvailable(request))
            card.onBuy = [this, life = lifetime_.GetWeak(), request] {
                if (life.Alive() && purchases_) purchases_->Purchase(request, [](bool) {});
            };
        return card;
    }
    // A chain sells its steps in its own popup, never from the shop.
    card.price = "Open";
    card.onBuy = [life = lifetime_.GetWeak(), shared] {
        if (!life.Alive()) return;
        if (auto* popups = LiveOpsSystem::FindIfInitialized<OfferPopupService>()) popups->ShowOffer(shared, {});
    };
    return card;
}

ShopContext RemoteShop::Context() {
    ShopContext context;
    context.loader = &sdk::liveops::ConfigService::Instance().Views();
    context.offers = LiveOpsSystem::FindIfInitialized<OfferService>();
    context.title = ShopTitle();
    context.slotCard = [this](const sdk::liveops::ActiveSlot& slot) { return SlotCard(slot); };
    context.offerCard = [this](const OfferData& offer) { return OfferCard(offer); };
    return context;
}

bool RemoteShop::OpenShop(const std::string& shopName, const std::string& placement) {
    if (!liveOps_.IsSmartObjectsReady) return false;
    if (purchases_) purchases_->ValidateProductsLoaded();
    engine::Log::Info("[Shop] Enter " + shopName + " from " + placement);
    if (auto* events = LiveOpsSystem::FindIfInitialized<EventService>()) events->ShopEnter(shopName, placement);
    auto* offers = LiveOpsSystem::FindIfInitialized<OfferService>();
    if (offers) offers->Tracking().TrackShopOffersImpressions();
    if (!window_.Get())
        window_ = ShopWindow::Open("RemoteShop " + shopName, Context(), [this, life = lifetime_.GetWeak(), shopName] {
            if (life.Alive()) Closed(shopName);
        });
    if (ShopWindow* window = window_.Get()) {
        auto& config = sdk::liveops::ConfigService::Instance();
        const sdk::liveops::DefaultStore store = config.GetDefaultStore();
        window->Show(config.IsInitialized() ? &store : nullptr);
    }
    OnShopOpened.InvokeCatching();
    return true;
}

void RemoteShop::Closed(const std::string& shopName) {
    engine::Log::Info("[Shop] Closed " + shopName);
    // However it closes (its own button, a caller, a scene change), the shop's offers were left unbought.
    if (auto* offers = LiveOpsSystem::FindIfInitialized<OfferService>()) offers->Tracking().TrackShopOffersAbandoned();
    window_ = {};
    OnShopClosed.InvokeCatching();
}

void RemoteShop::CloseShop() {
    if (auto* w = window_.Get()) w->Close();
}

}  // namespace kinloom
