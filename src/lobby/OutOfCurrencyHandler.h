#pragma once
#include <memory>
#include <string>

#include "engine/DisposeBag.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"

namespace engine {
class MessageBus;
namespace di {
class LifetimeScope;
}
}  // namespace engine

namespace kinloom {

class UIRoot;

// The lobby's opener of the not-enough-coins window, for every coin price that falls short.
class OutOfCurrencyHandler {
public:
    OutOfCurrencyHandler(UIRoot* uiRoot, engine::MessageBus& outOfCoinsSignal);
    ~OutOfCurrencyHandler() { lifetime_.End(); }
    static std::unique_ptr<OutOfCurrencyHandler> Make(engine::di::LifetimeScope& scope);
    OutOfCurrencyHandler(const OutOfCurrencyHandler&) = delete;
    OutOfCurrencyHandler& operator=(const OutOfCurrencyHandler&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    void Initialize();
    void Dispose() { disposable.Dispose(); }

    engine::Task<> OpenOutOfCoins(int missing, std::string placement);

private:
    engine::Ref<UIRoot> uiRoot;
    engine::MessageBus* outOfCoinsSignal;
    engine::DisposeBag disposable;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
