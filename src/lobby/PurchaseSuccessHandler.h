#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/DisposeBag.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "features/stories_skins_shop/SimpleGameItem.h"

namespace engine {
class MessageBus;
namespace di {
class LifetimeScope;
}
}  // namespace engine

namespace kinloom {

class UIRoot;

// Both scenes' opener of the purchase-success window: each granted purchase shows what it granted.
class PurchaseSuccessHandler {
public:
    PurchaseSuccessHandler(UIRoot* uiRoot, engine::MessageBus& openPurchaseSuccess);
    ~PurchaseSuccessHandler() { lifetime_.End(); }
    static std::unique_ptr<PurchaseSuccessHandler> Make(engine::di::LifetimeScope& scope);
    PurchaseSuccessHandler(const PurchaseSuccessHandler&) = delete;
    PurchaseSuccessHandler& operator=(const PurchaseSuccessHandler&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    void Initialize();
    void Dispose() { disposable.Dispose(); }

    // A window that cannot be had is logged and `onHide` runs at once, so the flow waiting for it goes on.
    engine::Task<> OpenWindow(std::vector<SimpleGameItem> rewards, std::function<void()> onHide);

private:
    engine::Ref<UIRoot> uiRoot;
    engine::MessageBus* openPurchaseSuccess;
    engine::DisposeBag disposable;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
