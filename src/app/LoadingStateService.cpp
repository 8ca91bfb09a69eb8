/*
 * Listens on the message bus for the lobby's three readiness signals and records each as a flag.
 */
#include "app/LoadingStateService.h"

#include "app/signals/HeaderSetSignal.h"
#include "app/signals/SectionSetSignal.h"
#include "app/signals/TownInitializedSignal.h"
#include "engine/MessageBus.h"

namespace kinloom {

// The handlers only set flags, so a repeated signal changes nothing; readiness is lost only when
// ClearLobbyState replaces the record.
void LoadingStateService::Initialize() {
    subscriptions_.Add(bus_->Subscribe<TownInitializedSignal>(lifetime_, [this](const TownInitializedSignal&) { lobbyState->TownReady = true; }));
    subscriptions_.Add(bus_->Subscribe<SectionSetSignal>(lifetime_, [this](const SectionSetSignal&) { lobbyState->ActiveSectionReady = true; }));
    subscriptions_.Add(bus_->Subscribe<HeaderSetSignal>(lifetime_, [this](const HeaderSetSignal&) { lobbyState->HeaderReady = true; }));
}

}  // namespace kinloom
