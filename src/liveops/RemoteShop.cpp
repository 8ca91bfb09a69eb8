#include "liveops/RemoteShop.h"

#include "engine/Log.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsWindow.h"
#include "liveops/PurchaseService.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

bool RemoteShop::OpenShop(const std::string& shopName, const std::string& placement) {
    if (!liveOps_.IsSmartObjectsReady || IsOpen()) return false;
    if (purchases_) purchases_->ValidateProductsLoaded();
    engine::Log::Info("[Shop] Enter " + shopName + " from " + placement);
    std::vector<LiveOpsWindow::Line> lines;
    for (const auto& page : sdk::liveops::ConfigService::Instance().GetDefaultStore().ActivePages) {
        lines.push_back({page.page->Name, {}, {}});
        for (const auto& slot : page.ActiveSlots) {
            if (!slot.storeItem) continue;
            PurchaseRequest request{sdk::liveops::PurchaseTarget::ShopSlot, slot.slot->GetId(), slot.storeItem->GetId()};
            // A slot over its limit shows when it comes back, with nothing to press.
            if (!slot.IsAvailable() || !purchases_ || !purchases_->IsAvailable(request)) {
                lines.push_back({slot.storeItem->Name + " (back later)", "", {}});
                continue;
            }
            lines.push_back({slot.storeItem->Name, "Buy", [this, life = lifetime_.GetWeak(), request] {
                                 if (life.Alive() && purchases_) purchases_->Purchase(request, [](bool) {});
                             }});
        }
    }
    window_ = LiveOpsWindow::Open("RemoteShop " + shopName, shopName, std::move(lines), [this, life = lifetime_.GetWeak()] {
        if (!life.Alive()) return;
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
