#pragma once
#include "engine/Callback.h"

namespace kinloom::Alert {

// The broadcast that keeps at most one tooltip of the game open: every living AlertObject hears it.
class StaticAlertActions {
public:
    // The current run's (made on first use); nullptr, logged, when no engine runs.
    static engine::Callback<>* CloseAllAlerts();
};

}  // namespace kinloom::Alert
