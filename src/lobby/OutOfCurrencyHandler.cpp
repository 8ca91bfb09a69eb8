#include "lobby/OutOfCurrencyHandler.h"

#include "app/signals/OpenOutOfCoinsSignal.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/di/LifetimeScope.h"
#include "lobby/NotEnoughCoinsWindow.h"
#include "lobby/UIRoot.h"

namespace kinloom {

OutOfCurrencyHandler::OutOfCurrencyHandler(UIRoot* uiRoot, engine::MessageBus& outOfCoinsSignal)
    : uiRoot(uiRoot), outOfCoinsSignal(&outOfCoinsSignal) {}

std::unique_ptr<OutOfCurrencyHandler> OutOfCurrencyHandler::Make(engine::di::LifetimeScope& scope) {
    return std::make_unique<OutOfCurrencyHandler>(scope.TryResolve<UIRoot>(), scope.Resolve<engine::MessageBus>());
}

void OutOfCurrencyHandler::Initialize() {
    disposable.Add(outOfCoinsSignal->Subscribe<OpenOutOfCoinsSignal>(lifetime_, [this](const OpenOutOfCoinsSignal& s) {
        OpenOutOfCoins(s.Missing, s.Placement).Forget();
    }));
}

engine::Task<> OutOfCurrencyHandler::OpenOutOfCoins(int missing, std::string placement) {
    UIRoot* root = uiRoot.Get();
    AddressableUI<NotEnoughCoinsWindow>* handle = root ? root->NotEnoughCoins() : nullptr;
    engine::Ref<NotEnoughCoinsWindow> window;
    if (handle) window = co_await handle->GetAsync();
    if (!window) {
        engine::Log::Error("[OutOfCoins] No not-enough-coins window for " + placement);
        co_return;
    }
    window->SetUp(missing, placement);
    window->SetActive(true);
}

}  // namespace kinloom
