#pragma once
#include <memory>

#include "engine/DisposeBag.h"
#include "engine/Lifetime.h"

namespace engine {
class MessageBus;
}

namespace kinloom {

// Collects the lobby's readiness reports (town, active section, header), so that the scene loader knows
// when a newly loaded lobby may be shown.
class LoadingStateService {
public:
    struct LobbyState {
        bool ActiveSectionReady = false;
        bool TownReady = false;
        bool HeaderReady = false;
        bool IsLobbyReady() const { return ActiveSectionReady && TownReady && HeaderReady; }
    };

    explicit LoadingStateService(engine::MessageBus& bus) : bus_(&bus) {}
    LoadingStateService(const LoadingStateService&) = delete;
    LoadingStateService& operator=(const LoadingStateService&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // Subscribes the three reports for the run.
    void Initialize();
    bool IsLobbyReady() const { return lobbyState->IsLobbyReady(); }
    // A fresh record with nothing ready (the lobby scene was unloaded).
    void ClearLobbyState() { lobbyState = std::make_unique<LobbyState>(); }

private:
    engine::MessageBus* bus_;
    engine::Lifetime lifetime_;
    engine::DisposeBag subscriptions_;
    // Each report writes into the record held when it arrives.
    std::unique_ptr<LobbyState> lobbyState = std::make_unique<LobbyState>();

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
