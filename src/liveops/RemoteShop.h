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
class RemoteShopService;
class ShopNotificationIcon;

// The configuration-driven shop: a window of the default store's pages and slots, each sold through the
// purchase service.
class RemoteShop {
public:
    RemoteShop(LiveOpsService& liveOps, PurchaseService* purchases, RemoteShopService* service = nullptr)
        : liveOps_(liveOps), purchases_(purchases), service_(service) {}
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // False (nothing opens) while the shop is unavailable. Opening an open shop reports the entry again and
    // rebuilds it.
    bool OpenShop(const std::string& shopName, const std::string& placement);
    // Reports every shop offer as left unbought, then closes the window.
    void CloseShop();
    // A price in words of the language shown ("Free", "Watch ad", "Buy") or the soft amounts with their icons.
    static std::string PriceText(const sdk::liveops::StorePrice& price);
    bool IsOpen() const { return window_.Get() != nullptr; }
    ShopWindow* Window() const { return window_.Get(); }
    engine::Callback<> OnShopOpened;
    engine::Callback<> OnShopClosed;

private:
    ShopContext Context();
    void Closed(const std::string& shopName);

    LiveOpsService& liveOps_;
    PurchaseService* purchases_;
    RemoteShopService* service_;
    engine::Ref<ShopWindow> window_;
    engine::Lifetime lifetime_;
};

// Whether the shop can be opened: the player's profile and the store are loaded and a shop is registered
// (the service's own, from the start).
class RemoteShopService {
public:
    RemoteShopService(LiveOpsService& liveOps, PurchaseService& purchases);
    engine::Lifetime& GetLifetime() { return lifetime_; }

    bool IsRemoteShopAvailable() const;
    RemoteShop* GetRemoteShop() const { return registered_; }
    // Registering the same shop again says nothing; another one (or none) raises the status change.
    void SetRemoteShop(RemoteShop* shop);
    ShopNotificationIcon* GetShopNotificationIcon() const { return icon_; }
    void SetShopNotificationIcon(ShopNotificationIcon* icon) { icon_ = icon; }
    void RefreshNotificationIcon();
    engine::Callback<> OnRemoteShopStatusChanged;

    RemoteShop remoteShop;

private:
    LiveOpsService& liveOps_;
    RemoteShop* registered_ = nullptr;
    ShopNotificationIcon* icon_ = nullptr;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
