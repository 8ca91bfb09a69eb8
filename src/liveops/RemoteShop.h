#pragma once
#include <string>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"

namespace kinloom {

class LiveOpsService;
class LiveOpsWindow;
class PurchaseService;

// The configuration-driven shop: a plain window of the default store's slots, each sold through the
// purchase service.
class RemoteShop {
public:
    RemoteShop(LiveOpsService& liveOps, PurchaseService* purchases) : liveOps_(liveOps), purchases_(purchases) {}
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // False (nothing opens) before the service has started or while the shop is open.
    bool OpenShop(const std::string& shopName, const std::string& placement);
    void CloseShop();
    bool IsOpen() const { return window_.Get() != nullptr; }
    LiveOpsWindow* Window() const { return window_.Get(); }
    engine::Callback<> OnShopOpened;
    engine::Callback<> OnShopClosed;

private:
    LiveOpsService& liveOps_;
    PurchaseService* purchases_;
    engine::Ref<LiveOpsWindow> window_;
    engine::Lifetime lifetime_;
};

class RemoteShopService {
public:
    RemoteShopService(LiveOpsService& liveOps, PurchaseService& purchases) : remoteShop(liveOps, &purchases) {}
    RemoteShop remoteShop;
};

}  // namespace kinloom
