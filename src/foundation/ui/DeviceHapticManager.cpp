/*
 * Sends feedback to the device's haptics in place of the base's log-only versions. The base's
 * public calls check the switch before they reach these overrides, which all meet in Feedback.
 */
#include "foundation/ui/DeviceHapticManager.h"

#include "engine/audio/Haptics.h"

namespace kinloom {

void DeviceHapticManager::SetHapticEnabled(bool value) {
    BaseHapticManager::SetHapticEnabled(value);
    // Reads the value that the base call has just stored, so that call has to come first.
    if (IsHapticEnabled()) engine::Haptics::Current().SetEnabled(true);
}

void DeviceHapticManager::DoHapticSuccess() { Feedback(engine::HapticKind::Success); }
void DeviceHapticManager::DoHapticFailure() { Feedback(engine::HapticKind::Failure); }
void DeviceHapticManager::DoHapticLight() { Feedback(engine::HapticKind::Light); }
void DeviceHapticManager::DoHapticMedium() { Feedback(engine::HapticKind::Medium); }
void DeviceHapticManager::DoHapticHeavy() { Feedback(engine::HapticKind::Heavy); }
void DeviceHapticManager::DoHapticSelection() { Feedback(engine::HapticKind::Selection); }

void DeviceHapticManager::Feedback(engine::HapticKind kind) {
    WriteLog(engine::HapticKindName(kind));  // the base's line: the kinds carry the same words
    engine::Haptics::Current().Pulse(kind);
}

}  // namespace kinloom
