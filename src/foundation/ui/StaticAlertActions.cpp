#include "foundation/ui/StaticAlertActions.h"

#include "engine/Engine.h"

namespace kinloom::Alert {

engine::Callback<>& StaticAlertActions::CloseAllAlerts() {
    static engine::Callback<> closeAllAlerts;
    // Handlers end with their tooltips anyway; the reset keeps a test's leftovers out of the next one.
    static bool resetRegistered = false;
    if (!resetRegistered && engine::Engine::TryCurrent()) {
        resetRegistered = true;
        engine::Engine::AddResetHook([] {
            closeAllAlerts.Clear();
            resetRegistered = false;
        });
    }
    return closeAllAlerts;
}

}  // namespace kinloom::Alert
