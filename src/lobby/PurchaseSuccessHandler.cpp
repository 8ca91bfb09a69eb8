/*
 * Turns a purchase-success signal into a visible reward window: OpenWindow fetches the window,
 * fills it, lifts it over the shop and hands it the callback to run on hiding. Rewards and
 * callback are taken by value, because this task can outlive the delivery of the signal that
 * carried them.
 */
#include "lobby/PurchaseSuccessHandler.h"

#include <string>

#include "app/signals/OpenPurchaseSuccessSignal.h"
#include "engine/SceneObject.h"
#include "engine/di/LifetimeScope.h"
#include "lobby/PurchaseSuccessWindow.h"
#include "lobby/UIRoot.h"

namespace kinloom {

std::unique_ptr<PurchaseSuccessHandler> PurchaseSuccessHandler::Make(engine::di::LifetimeScope& scope) {
    return std::make_unique<PurchaseSuccessHandler>(scope.TryResolve<UIRoot>(), scope.Resolve<engine::MessageBus>());
}

void PurchaseSuccessHandler::Initialize() {
    Listen<OpenPurchaseSuccessSignal>([this](const OpenPurchaseSuccessSignal& s) { OpenWindow(s.Rewards, s.OnHide).Forget(); });
}

engine::Task<> PurchaseSuccessHandler::OpenWindow(std::vector<SimpleGameItem> rewards, std::function<void()> onHide) {
    UIRoot* root = uiRoot.Get();
    AddressableUI<PurchaseSuccessWindow>* handle = root ? root->PurchaseSuccess() : nullptr;
    engine::Ref<PurchaseSuccessWindow> window =
        co_await WindowOf(handle, "PurchaseSuccess", "No purchase success window: the purchase goes on without it");
    if (!window) {
        if (onHide) onHide();
        co_return;
    }
    engine::Log::Info("[PurchaseSuccess] Show " + std::to_string(rewards.size()) + " items");
    // The count is logged first, because this call moves the rewards away. Awaiting it before
    // activation keeps the card from appearing while its views are still being filled.
    co_await window->SetupView(std::move(rewards));
    window->LiftOverShop();
    window->GetSceneObject().SetActive(true);
    window->AnimateShowOf([onHide = std::move(onHide)] {
        engine::Log::Info("[PurchaseSuccess] Hidden");
        if (onHide) onHide();
    });
}

}  // namespace kinloom
