/*
 * Starts the listed clients, on request or at Start by flag.
 */
#include "analytics/AnalyticManager.h"

namespace kinloom {

void AnalyticManager::Initialize() { InitializeEach(); }

void AnalyticManager::Start() {
    if (_isAutoInitializeOnStart) Initialize();
}

}  // namespace kinloom
