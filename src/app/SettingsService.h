#pragma once

namespace engine {
class MessageBus;
}

namespace kinloom {

class HapticService;

// The player's sound and vibration switches: read from the preferences at start and applied (master volume,
// haptics), toggled on request, stored, and announced with buffered signals. A fresh install has both on and
// writes nothing until the first toggle.
class SettingsService {
public:
    static constexpr const char* prefKeySoundFlag = "PrefKey_SoundFlag";
    static constexpr const char* prefKeyVibrateFlag = "PrefKey_VibrateFlag";

    SettingsService(HapticService& hapticService, engine::MessageBus& bus) : hapticService(hapticService), bus(bus) {}

    // A stored flag is on only when it is 1; a missing one is on. Sends nothing and writes nothing.
    void Initialize();
    void SetSoundFlag();
    void SetVibrateFlag();
    bool GetSoundFlag() const { return soundFlag; }
    bool GetVibrateFlag() const { return vibrateFlag; }
    void Save();

private:
    void ApplySound() const;

    HapticService& hapticService;
    engine::MessageBus& bus;
    bool soundFlag = true;
    bool vibrateFlag = true;
};

}  // namespace kinloom
