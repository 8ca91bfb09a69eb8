/*
 * Puts one switch, off at first, in front of six kinds of haptic feedback. Each public call checks
 * the switch and then goes to its virtual Do method, which here only logs. An override therefore
 * needs no check of its own, but calling a Do method directly skips the switch.
 */
#include "foundation/ui/BaseHapticManager.h"

#include <string>

#include "engine/Log.h"

namespace kinloom {

void BaseHapticManager::SetHapticEnabled(bool value) {
    isHapticEnabled_ = value;
    WriteLog(std::string("Set haptic enabled to ") + (value ? "True" : "False"));
}

void BaseHapticManager::HapticSuccess() { if (isHapticEnabled_) DoHapticSuccess(); }
void BaseHapticManager::HapticFailure() { if (isHapticEnabled_) DoHapticFailure(); }
void BaseHapticManager::HapticLight() { if (isHapticEnabled_) DoHapticLight(); }
void BaseHapticManager::HapticMedium() { if (isHapticEnabled_) DoHapticMedium(); }
void BaseHapticManager::HapticHeavy() { if (isHapticEnabled_) DoHapticHeavy(); }
void BaseHapticManager::HapticSelection() { if (isHapticEnabled_) DoHapticSelection(); }

void BaseHapticManager::DoHapticSuccess() { WriteLog("Success"); }
void BaseHapticManager::DoHapticFailure() { WriteLog("Failure"); }
void BaseHapticManager::DoHapticLight() { WriteLog("Light"); }
void BaseHapticManager::DoHapticMedium() { WriteLog("Medium"); }
void BaseHapticManager::DoHapticHeavy() { WriteLog("Heavy"); }
void BaseHapticManager::DoHapticSelection() { WriteLog("Selection"); }

// With _isShowLog off nothing is written, while the switch and the feedback work as before.
void BaseHapticManager::WriteLog(std::string_view message) const {
    if (_isShowLog) engine::Log::Info(std::string("Haptic Manager: ").append(message));
}

}  // namespace kinloom
