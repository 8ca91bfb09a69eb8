/*
 * Keeps two flags in memory and mirrors them to the master volume, the haptic service and the
 * preferences. A toggle flips its flag, applies it, saves it and only then publishes, so
 * subscribers find the new state already in force and stored.
 */
#include "app/SettingsService.h"

#include "app/HapticService.h"
#include "app/signals/SoundFlagChangedSignal.h"
#include "app/signals/VibrateFlagChangedSignal.h"
#include "engine/MessageBus.h"
#include "engine/Prefs.h"
#include "engine/audio/Audio.h"

namespace kinloom {

namespace {
bool ReadFlag(const char* key, bool fallback) {
    auto& prefs = engine::Prefs::Current();
    // The key test tells a missing flag from a stored 0: without the key the fallback counts,
    // while a stored 0 or 2 reads as off.
    return prefs.HasKey(key) ? prefs.GetInt(key, 0) == 1 : fallback;
}

void WriteFlag(const char* key, bool on) {
    engine::Prefs::Current().SetInt(key, on ? 1 : 0);
    engine::Prefs::Current().Save();
}
}  // namespace

void SettingsService::Initialize() {
    soundFlag = ReadFlag(prefKeySoundFlag, soundFlag);
    vibrateFlag = ReadFlag(prefKeyVibrateFlag, vibrateFlag);
    hapticService.SetHapticEnabled(vibrateFlag);
    ApplySound();
}

void SettingsService::SetSoundFlag() {
    soundFlag = !soundFlag;
    ApplySound();
    WriteFlag(prefKeySoundFlag, soundFlag);
    bus.Publish(SoundFlagChangedSignal(soundFlag));
}

void SettingsService::SetVibrateFlag() {
    vibrateFlag = !vibrateFlag;
    hapticService.SetHapticEnabled(vibrateFlag);
    WriteFlag(prefKeyVibrateFlag, vibrateFlag);
    bus.Publish(VibrateFlagChangedSignal(vibrateFlag));
}

void SettingsService::Save() { engine::Prefs::Current().Save(); }

void SettingsService::ApplySound() const { engine::Audio::Current().SetMasterVolume(soundFlag ? 1.f : 0.f); }

}  // namespace kinloom
