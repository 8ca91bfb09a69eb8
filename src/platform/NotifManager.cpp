#include "platform/NotifManager.h"

#include "engine/Log.h"

namespace kinloom {

void NotifManager::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    engine::Log::Info("Notif", "Initialize");
}

}  // namespace kinloom
