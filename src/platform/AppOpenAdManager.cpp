/*
 * Provides the base behaviour of app-open ads, with a cooldown measured from the last recorded
 * play of each key.
 */
#include "platform/AppOpenAdManager.h"

namespace kinloom {

AppOpenAdManager::~AppOpenAdManager() = default;

bool AppOpenAdManager::Show(const std::string& placement, std::function<void()>, const engine::Json&) {
    GlobalStartCallback.Invoke(this);
    _currentPlacement = placement;
    return true;
}

bool AppOpenAdManager::IsCooldown(const std::string& placement) const {
    // With the default of 90, a play 30 seconds ago is still cooling down, and one exactly 90
    // seconds ago is not.
    return (engine::DateTime::Now() - GetLastPlay(placement)).TotalSeconds() < static_cast<double>(_cooldownInterval);
}

engine::DateTime AppOpenAdManager::GetLastPlay(const std::string& key) const {
    auto it = _lastPlay.find(key);
    if (it != _lastPlay.end()) return it->second;
    // So old a date puts an unplayed key far outside any ordinary cooldown.
    return engine::DateTime::FromUnixSeconds(0).WithKind(engine::DateTimeKind::Local);
}

void AppOpenAdManager::RecordPlay(const std::string& key) { _lastPlay[key] = engine::DateTime::Now(); }

}  // namespace kinloom
