#pragma once
#include <memory>

#include "lobby/LobbyHandler.h"

namespace engine::di {
class LifetimeScope;
}

namespace kinloom {

// A lobby handler whose services come as one struct `S`, resolved by `S::From(scope)`: the scope makes each
// such handler the same way, from the lobby's views, its bus and those services.
template <class Self, class S>
class ServicedLobbyHandler : public LobbyHandler {
public:
    using Services = S;

    ServicedLobbyHandler(UIRoot* uiRoot, engine::MessageBus& bus, S services) : LobbyHandler(uiRoot, bus), services(services) {}
    static std::unique_ptr<Self> Make(engine::di::LifetimeScope& scope) {
        return std::make_unique<Self>(UIRootOf(scope), BusOf(scope), S::From(scope));
    }

protected:
    S services;
};

}  // namespace kinloom
