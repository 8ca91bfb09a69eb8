#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "features/stories_skins_shop/SimpleGameItem.h"
#include "lobby/LobbyHandler.h"

namespace engine::di {
class LifetimeScope;
}

namespace kinloom {

// Both scenes' opener of the purchase-success window: each granted purchase shows what it granted.
class PurchaseSuccessHandler : public LobbyHandler {
public:
    PurchaseSuccessHandler(UIRoot* uiRoot, engine::MessageBus& openPurchaseSuccess) : LobbyHandler(uiRoot, openPurchaseSuccess) {}
    static std::unique_ptr<PurchaseSuccessHandler> Make(engine::di::LifetimeScope& scope);

    void Initialize();

    // A window that cannot be had is logged and `onHide` runs at once, so the flow waiting for it goes on.
    engine::Task<> OpenWindow(std::vector<SimpleGameItem> rewards, std::function<void()> onHide);

private:
    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
