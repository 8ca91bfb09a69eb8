/*
 * Checks the sound and vibration settings from stored preference to device. Initialising the
 * settings service reads both flags and applies them to the master volume and the haptic service;
 * each setter then flips its flag, applies it, writes it to disk and publishes a signal. The tests
 * watch all of these ends, reading the preferences file through a second object where persistence
 * matters. The last test starts the services through the game's global scope instead of building
 * them by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/AudioManager.h"
#include "app/HapticService.h"
#include "app/PowerUpService.h"
#include "app/SettingsService.h"
#include "app/SkinService.h"
#include "app/signals/SoundFlagChangedSignal.h"
#include "app/signals/VibrateFlagChangedSignal.h"
#include "engine/MessageBus.h"
#include "engine/Prefs.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Haptics.h"
#include "support/GameEngineFixture.h"
#include "TestScenes.h"

using namespace kinloom;

namespace {

class SettingsServiceTest : public testsupport::GameEngineFixture {
protected:
    static engine::Prefs& Prefs() { return engine::Prefs::Current(); }
    // What the next run would read.
    static engine::Prefs OnDisk() { return engine::Prefs(Prefs().File()); }

    HapticService haptics;
    // Built from `haptics`, which is declared first and therefore exists before this member and
    // outlives it.
    SettingsService settings{haptics, engine::MessageBus::Current()};
};

TEST_F(SettingsServiceTest, AFreshInstallHasBothOnAndWritesNothing) {
    // A volume that is neither on nor off, so the 1 expected below can only come from
    // initialising.
    engine::Audio::Current().SetMasterVolume(0.3f);
    settings.Initialize();
    EXPECT_TRUE(settings.GetSoundFlag());
    EXPECT_TRUE(settings.GetVibrateFlag());
    EXPECT_FLOAT_EQ(engine::Audio::Current().MasterVolume(), 1);
    EXPECT_TRUE(haptics.IsHapticEnabled);
    // Defaults are applied without being stored, so a missing key keeps meaning that the player
    // has never chosen.
    EXPECT_FALSE(Prefs().HasKey(SettingsService::prefKeySoundFlag));
    EXPECT_FALSE(Prefs().HasKey(SettingsService::prefKeyVibrateFlag));
    EXPECT_FALSE(std::filesystem::exists(Prefs().File()));
}

TEST_F(SettingsServiceTest, AStoredFlagIsOnOnlyWhenItIsOne) {
    struct Case {
        int stored;
        bool on;
    };
    // Only 1 means on. The values 2 and -1 guard against a test for non-zero, which would read
    // them as on.
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored);
        Prefs().SetInt(SettingsService::prefKeySoundFlag, c.stored);
        Prefs().SetInt(SettingsService::prefKeyVibrateFlag, c.stored);
        // New services in every round, so a flag read in the last round cannot stand in for the
        // stored one.
        HapticService h;
        SettingsService s(h, engine::MessageBus::Current());
        s.Initialize();
        EXPECT_EQ(s.GetSoundFlag(), c.on);
        EXPECT_EQ(s.GetVibrateFlag(), c.on);
        EXPECT_FLOAT_EQ(engine::Audio::Current().MasterVolume(), c.on ? 1 : 0);
        EXPECT_EQ(h.IsHapticEnabled, c.on);
    }
}

TEST_F(SettingsServiceTest, TwoSoundTogglesEndOnWithTwoSignals) {
    settings.Initialize();
    std::vector<bool> sent;
    // Subscribed after initialising, so the list holds what the toggles send and nothing from the
    // start.
    auto sub = engine::MessageBus::Current().Subscribe<SoundFlagChangedSignal>(
        [&](const SoundFlagChangedSignal& m) { sent.push_back(m.Value); });
    // The setter takes no value: it flips the current flag. From the default on, the first call
    // gives off and the second on.
    settings.SetSoundFlag();
    EXPECT_FLOAT_EQ(engine::Audio::Current().MasterVolume(), 0);
    // The fallback of -1 tells a stored 0 apart from a key that never reached the file.
    EXPECT_EQ(OnDisk().GetInt(SettingsService::prefKeySoundFlag, -1), 0) << "flushed";
    settings.SetSoundFlag();
    EXPECT_FLOAT_EQ(engine::Audio::Current().MasterVolume(), 1);
    EXPECT_EQ(OnDisk().GetInt(SettingsService::prefKeySoundFlag, -1), 1);
    EXPECT_EQ(sent, (std::vector<bool>{false, true}));
}

TEST_F(SettingsServiceTest, NoHapticReachesTheDeviceWhileVibrationIsOff) {
    settings.Initialize();
    std::vector<bool> sent;
    auto sub = engine::MessageBus::Current().Subscribe<VibrateFlagChangedSignal>(
        [&](const VibrateFlagChangedSignal& m) { sent.push_back(m.Value); });
    settings.SetVibrateFlag();
    // Drops whatever was recorded so far, so an empty list means the two calls below were held
    // back.
    engine::Haptics::Current().ClearPulses();
    haptics.HapticLight();
    haptics.HapticSuccess();
    EXPECT_TRUE(engine::Haptics::Current().Pulses().empty());
    EXPECT_EQ(OnDisk().GetInt(SettingsService::prefKeyVibrateFlag, -1), 0);
    settings.SetVibrateFlag();
    haptics.HapticLight();
    // One pulse, not three: what was asked for while vibration was off is dropped, not queued
    // until it is on again.
    EXPECT_EQ(engine::Haptics::Current().Pulses(), std::vector<engine::HapticKind>{engine::HapticKind::Light});
    EXPECT_EQ(sent, (std::vector<bool>{false, true}));
}

TEST_F(SettingsServiceTest, EachHapticKindReachesTheDeviceAsItself) {
    using K = engine::HapticKind;
    // Switches the haptic service on directly, since `settings` is not initialised in this test.
    haptics.SetHapticEnabled(true);
    haptics.HapticSuccess();
    haptics.HapticFailure();
    haptics.HapticLight();
    haptics.HapticMedium();
    haptics.HapticHeavy();
    haptics.HapticSelection();
    EXPECT_EQ(engine::Haptics::Current().Pulses(),
              (std::vector<K>{K::Success, K::Failure, K::Light, K::Medium, K::Heavy, K::Selection}));
}

TEST_F(SettingsServiceTest, TheGlobalScopeStartsTheSettingsAndRepairsTheSkins) {
    // The scenes have to be in the registry before one of them can be loaded by name.
    apptest::RegisterTestScenes(GetEngine().GetRegistry());
    engine::di::LifetimeScope* global = apptest::LoadTestScene("TestBoot");
    ASSERT_NE(global, nullptr);
    EXPECT_TRUE(global->Resolve<HapticService>().IsHapticEnabled) << "the settings' start switched it on";
    // No skin was chosen in this test, so the service has to fall back to the default of each
    // kind.
    EXPECT_EQ(global->Resolve<SkinService>().GetSkinFrame()->ID, "frame_default");
    EXPECT_EQ(global->Resolve<SkinService>().GetSkinPanel()->ID, "panel_default");
    EXPECT_NE(global->TryResolve<AudioManager>(), nullptr);
    EXPECT_NE(global->TryResolve<PowerUpService>(), nullptr);
}

}  // namespace
