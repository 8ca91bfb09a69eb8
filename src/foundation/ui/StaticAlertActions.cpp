/*
 * Keeps the broadcast in the running engine's module state instead of a global, so each run has
 * its own listeners.
 */
#include "foundation/ui/StaticAlertActions.h"

#include "engine/Engine.h"

namespace kinloom::Alert {

namespace {
struct AlertActionsState {
    engine::Callback<> closeAllAlerts;
};
}  // namespace

engine::Callback<>* StaticAlertActions::CloseAllAlerts() {
    auto* state = engine::Engine::CurrentModuleToWrite<AlertActionsState>("Alert", "the close-all-alerts broadcast");
    return state ? &state->closeAllAlerts : nullptr;
}

}  // namespace kinloom::Alert
