#pragma once
#include <memory>
#include <string>

#include "lobby/LobbyHandler.h"

namespace engine::di {
class LifetimeScope;
}

namespace kinloom {

// The lobby's opener of the not-enough-coins window, for every coin price that falls short.
class OutOfCurrencyHandler : public LobbyHandler {
public:
    OutOfCurrencyHandler(UIRoot* uiRoot, engine::MessageBus& outOfCoinsSignal) : LobbyHandler(uiRoot, outOfCoinsSignal) {}
    static std::unique_ptr<OutOfCurrencyHandler> Make(engine::di::LifetimeScope& scope);

    void Initialize();

    engine::Task<> OpenOutOfCoins(int missing, std::string placement);

private:
    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
