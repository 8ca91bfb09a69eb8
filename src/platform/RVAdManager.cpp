#include "platform/RVAdManager.h"

#include "engine/Prefs.h"

namespace kinloom {

RVAdManager::~RVAdManager() = default;

void RVAdManager::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    _showCount = engine::Prefs::Current().GetInt(kShowCountKey, 0);
}

bool RVAdManager::Show(const std::string& placement, std::function<void()>, std::function<void()>,
                       const std::optional<sdk::analytics::Reward>&, const engine::Json&) {
    _currentPlacement = placement;
    GlobalStartCallback.Invoke(this);
    return true;
}

int RVAdManager::UpdateWatchIntCounter(int value) { return SetWatchIntCounter(_showCount + value); }

int RVAdManager::SetWatchIntCounter(int value) {
    _showCount = value;
    auto& prefs = engine::Prefs::Current();
    prefs.SetInt(kShowCountKey, _showCount);
    prefs.Save();
    return _showCount;
}

}  // namespace kinloom
