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

bool RemoteShop::OpenShop(const std::string& shopName, const std::string& placement) {
    if (!liveOps_.IsSmartObjectsReady || IsOpen()) return false;
    if (purchases_) purchases_->ValidateProductsLoaded();
    engine::Log::Info("[Shop] Enter " + shopName + " from " + placement);
    if (auto* events = LiveOpsSystem::FindIfInitialized<EventService>()) events->ShopEnter(shopName, placement);
    std::vector<ShopWindow::Page> pages;
    for (const auto& page : sdk::liveops::ConfigService::Instance().GetDefaultStore().ActivePages) {
        ShopWindow::Page& shown = pages.emplace_back(ShopWindow::Page{page.page->Name, {}});
        for (const auto& slot : page.ActiveSlots) {
            if (!slot.storeItem) continue;
            ShopWindow::Slot& card = shown.slots.emplace_back(ShopWindow::Slot{slot.storeItem->Name, IconOf(slot.storeItem->Reward),
                                                                                RewardText(slot.storeItem->Reward),
                                                                                PriceText(slot.storeItem->Price), {}});
            PurchaseRequest request{sdk::liveops::PurchaseTarget::ShopSlot, slot.slot->GetId(), slot.storeItem->GetId()};
            // A slot over its limit shows when it comes back, with nothing to press.
            if (!slot.IsAvailable() || !purchases_ || !purchases_->IsAvailable(request)) continue;
            card.onBuy = [this, life = lifetime_.GetWeak(), request] {
                if (life.Alive() && purchases_) purchases_->Purchase(request, [](bool) {});
            };
        }
    }
    window_ = ShopWindow::Open("RemoteShop " + shopName, ShopTitle(), std::move(pages), [this, life = lifetime_.GetWeak(), shopName] {
        if (!life.Alive()) return;
        engine::Log::Info("[Shop] Closed " + shopName);
        window_ = {};
        OnShopClosed.InvokeCatching();
    });
    OnShopOpened.InvokeCatching();
    return true;
}

void RemoteShop::CloseShop() {
    if (auto* w = window_.Get()) w->Close();
}

}  // namespace kinloom
