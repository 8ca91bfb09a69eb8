/*
 * Opens the not-enough-coins window when an OpenOutOfCoinsSignal arrives. Initialize sets up the
 * listener; each signal then starts OpenOutOfCoins as a task that nobody awaits, which waits for
 * the window, fills it and shows it.
 */
#include "lobby/OutOfCurrencyHandler.h"

#include "app/signals/OpenOutOfCoinsSignal.h"
#include "engine/di/LifetimeScope.h"
#include "lobby/NotEnoughCoinsWindow.h"
#include "lobby/UIRoot.h"

namespace kinloom {

std::unique_ptr<OutOfCurrencyHandler> OutOfCurrencyHandler::Make(engine::di::LifetimeScope& scope) {
    return std::make_unique<OutOfCurrencyHandler>(scope.TryResolve<UIRoot>(), scope.Resolve<engine::MessageBus>());
}

void OutOfCurrencyHandler::Initialize() {
    Listen<OpenOutOfCoinsSignal>([this](const OpenOutOfCoinsSignal& s) { OpenOutOfCoins(s.Missing, s.Placement).Forget(); });
}

// Takes placement by value because the coroutine can still be suspended when the signal it came
// from is gone.
engine::Task<> OutOfCurrencyHandler::OpenOutOfCoins(int missing, std::string placement) {
    UIRoot* root = uiRoot.Get();
    AddressableUI<NotEnoughCoinsWindow>* handle = root ? root->NotEnoughCoins() : nullptr;
    engine::Ref<NotEnoughCoinsWindow> window = co_await WindowOf(handle, "OutOfCoins", "No not-enough-coins window for " + placement);
    if (!window) co_return;
    window->SetUp(missing, placement);
    window->SetActive(true);
}

}  // namespace kinloom
