/*
 * Loads the show count once and announces each request; this base shows nothing and runs neither
 * continuation.
 */
#include "platform/RVAdManager.h"

namespace kinloom {

RVAdManager::~RVAdManager() = default;

void RVAdManager::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    _showCount.Load();
}

bool RVAdManager::Show(const std::string& placement, std::function<void()>, std::function<void()>,
                       const std::optional<sdk::analytics::Reward>&, const engine::Json&) {
    // Stored before the callback, so start listeners reading CurrentPlacement() get this
    // request's.
    _currentPlacement = placement;
    GlobalStartCallback.Invoke(this);
    return true;
}

}  // namespace kinloom
