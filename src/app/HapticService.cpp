/*
 * Sends haptic pulses to the current haptics device, with the public flag as a gate in front of
 * it.
 */
#include "app/HapticService.h"

#include "engine/audio/Haptics.h"

namespace kinloom {

namespace {
void Pulse(bool enabled, engine::HapticKind kind) {
    if (enabled) engine::Haptics::Current().Pulse(kind);
}
}  // namespace

// Writing the flag directly gates the pulses below but does not reach the device's own switch;
// this setter keeps the two in step.
void HapticService::SetHapticEnabled(bool value) {
    IsHapticEnabled = value;
    engine::Haptics::Current().SetEnabled(value);
}

void HapticService::HapticSuccess() { Pulse(IsHapticEnabled, engine::HapticKind::Success); }
void HapticService::HapticFailure() { Pulse(IsHapticEnabled, engine::HapticKind::Failure); }
void HapticService::HapticLight() { Pulse(IsHapticEnabled, engine::HapticKind::Light); }
void HapticService::HapticMedium() { Pulse(IsHapticEnabled, engine::HapticKind::Medium); }
void HapticService::HapticHeavy() { Pulse(IsHapticEnabled, engine::HapticKind::Heavy); }
void HapticService::HapticSelection() { Pulse(IsHapticEnabled, engine::HapticKind::Selection); }

}  // namespace kinloom
