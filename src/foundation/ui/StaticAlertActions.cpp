#include "foundation/ui/StaticAlertActions.h"

#include "engine/Engine.h"

namespace kinloom::Alert {

namespace {
struct AlertActionsState {
    engine::Callback<> closeAllAlerts;
};
}  // namespace

engine::Callback<>& StaticAlertActions::CloseAllAlerts() {
    return engine::Engine::Current().Module<AlertActionsState>().closeAllAlerts;
}

}  // namespace kinloom::Alert
