#pragma once
#include <string>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "liveops/ShopWindow.h"
#include "sdk/liveops/ServiceModels.h"

namespace kinloom {

class LiveOpsService;
class PurchaseService;

// The configuration-driven shop: a window of the default store's pages and slots, each sold through the
// purchase service.
class RemoteShop {
public:
    RemoteShop(LiveOpsService& liveOps, PurchaseService* purchases) : liveOps_(liveOps), purchases_(purchases) {}
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // False (nothing opens) before the service has started. Opening an open shop reports the entry again and
    // rebuilds it.
    bool OpenShop(const std::string& shopName, const std::string& placement);
    // Reports every shop offer as left unbought, then closes the window.
    void CloseShop();
    // What a buy button reads for the price: "Free", "Watch ad", "Buy" or the soft amounts with their icons.
    static std::string PriceText(const sdk::liveops::StorePrice& price);
    bool IsOpen() const { return window_.Get() != nullptr; }
    ShopWindow* Window() const { return window_.Get(); }
    engine::Callback<> OnShopOpened;
    engine::Callback<> OnShopClosed;

private:
    ShopContext Context();
    ShopSlotCard SlotCard(const sdk::liveops::ActiveSlot& slot);
    ShopSlotCard OfferCard(const OfferData& offer);
    void Closed(const std::string& shopName);

    LiveOpsService& liveOps_;
    PurchaseService* purchases_;
    engine::Ref<ShopWindow> window_;
    engine::Lifetime lifetime_;
};

class RemoteShopService {
public:
    RemoteShopService(LiveOpsService& liveOps, PurchaseService& purchases) : remoteShop(liveOps, &purchases) {}
    RemoteShop remoteShop;
};

}  // namespace kinloom
