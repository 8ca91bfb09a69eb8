/*
 * Checks sounds synthesised in code, the player for them and the haptic pulses, all by reading
 * data back. Cues are measured as sample buffers, while Audio keeps a record of its play requests
 * with their volume and whether they were audible, so the same checks hold with or without a sound
 * device. Haptics likewise keeps a list of its pulses and logs them. Most tests build these
 * objects directly; the last one reaches them as modules of a running engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Haptics.h"
#include "support/EngineFixture.h"

using namespace engine;

using EngineModules = testsupport::EngineFixture;

TEST(SoundSynth, EveryCueHasItsLengthAndIsNotSilent) {
    for (SoundCue cue : kAllSoundCues) {
        SCOPED_TRACE(std::string(SoundCueId(cue)));
        PcmBuffer pcm = SynthesizeCue(cue, 22050);
        EXPECT_EQ(pcm.sampleRate, 22050);
        EXPECT_EQ(pcm.channels, 1);
        // One sample of slack, since a cue's length need not be a whole number of samples at this
        // rate.
        EXPECT_NEAR(pcm.Seconds(), SoundCueSeconds(cue), 1.0 / 22050);
        EXPECT_GT(pcm.Peak(), 20000);  // normalised to 80% of full scale
        // Not a lone spike: a fair share of the samples carries sound.
        double sum = 0;
        // Summed as double: the square of a loud 16-bit sample is near 2^30, so an int would
        // overflow after a few of them.
        for (int16_t s : pcm.samples) sum += double(s) * s;
        EXPECT_GT(std::sqrt(sum / pcm.samples.size()), 1000.0);
        // Ends quietly, so a cut-off does not click.
        EXPECT_LT(std::abs(pcm.samples.back()), 3000);
    }
    // Two runs must agree sample for sample, so a cue may not draw on randomness that differs
    // between calls.
    EXPECT_EQ(SynthesizeCue(SoundCue::Whoosh).samples, SynthesizeCue(SoundCue::Whoosh).samples);
}

TEST(SoundSynth, WavImageHasTheHeaderAndData) {
    PcmBuffer pcm{8000, 1, {0, 1000, -1000}};
    std::vector<uint8_t> wav = pcm.ToWav();
    // A 44-byte header, then three 16-bit samples of 2 bytes.
    ASSERT_EQ(wav.size(), 44u + 6u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    // WAV numbers are little-endian. The rate field starts at byte 24, and 8000 fits in its two
    // low bytes.
    EXPECT_EQ(wav[24] | (wav[25] << 8), 8000);
    // The data starts at byte 44, so the second sample sits in bytes 46 and 47.
    EXPECT_EQ(int16_t(wav[46] | (wav[47] << 8)), 1000);
}

// Runs the same calls with the device the test machine gives (the dummy driver in CI) and without one.
TEST(Audio, PlaysCuesWithAndWithoutADevice) {
    for (bool closeDevice : {false, true}) {
        SCOPED_TRACE(closeDevice ? "no device" : "device if any");
        Audio audio;
        if (closeDevice) audio.CloseDevice();
        EXPECT_TRUE(audio.HasClip("fanfare"));
        audio.PlayOneShot(SoundCue::Pop);
        audio.PlayOneShot("chime", 0.5f);
        audio.SetMuted(true);
        audio.PlayOneShot("click");
        audio.SetMuted(false);
        // A NaN volume is stored as 0, so it silences the player and does not reach the sample
        // arithmetic.
        audio.SetMasterVolume(std::nanf(""));
        EXPECT_EQ(audio.MasterVolume(), 0.f);
        audio.PlayOneShot("click");
        audio.SetMasterVolume(1);
        audio.RegisterClip("pop", PcmBuffer{44100, 1, std::vector<int16_t>(100, 500)});  // replaced while it may play
        EXPECT_EQ(audio.Clip("pop")->samples.size(), 100u);
        audio.PlayOneShot("pop");
        audio.StopAll();
        // A device is demanded only when the environment names the dummy driver; with any other
        // setting the machine may have none, and both outcomes pass.
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        if (!closeDevice && driver && std::string(driver) == "dummy") {
            EXPECT_TRUE(audio.HasDevice());
        }
        if (closeDevice) {
            EXPECT_FALSE(audio.HasDevice());
        }

        // The entries follow the calls: pop, chime, click while muted, click at volume 0, then the
        // replaced pop. Audible reflects the mute and volume settings and not the device, so it is
        // true even after CloseDevice.
        const auto& played = audio.Played();
        ASSERT_EQ(played.size(), 5u);
        EXPECT_EQ(played[0].id, "pop");
        EXPECT_TRUE(played[0].audible);
        EXPECT_EQ(played[1].volume, 0.5f);
        EXPECT_FALSE(played[2].audible);  // muted
        EXPECT_FALSE(played[3].audible);  // master volume 0
        EXPECT_TRUE(played[4].audible);
    }
}

TEST(Audio, UnknownClipWarnsAndPlaysNothing) {
    LogCapture log;
    Audio audio;
    audio.PlayOneShot("trumpet");
    EXPECT_EQ(log.Count(LogLevel::Warning, "[Audio] Unknown clip trumpet"), 1);
    EXPECT_EQ(audio.Clip("trumpet"), nullptr);
    // The request is still recorded, marked inaudible, so a misspelt id shows up in the list as
    // well as in the log.
    ASSERT_EQ(audio.Played().size(), 1u);
    EXPECT_FALSE(audio.Played()[0].audible);
}

TEST(Haptics, RecordsAndLogsPulsesOnlyWhileEnabled) {
    LogCapture log;
    Haptics haptics;
    haptics.Light();
    haptics.SetEnabled(false);
    haptics.Success();
    haptics.SetEnabled(true);
    haptics.Failure();
    // A pulse asked for while disabled is dropped, not kept for later: Success is missing even
    // though haptics were enabled again afterwards.
    EXPECT_EQ(haptics.Pulses(), (std::vector<HapticKind>{HapticKind::Light, HapticKind::Failure}));
    EXPECT_TRUE(log.Contains("[Haptics] Light"));
    EXPECT_TRUE(log.Contains("[Haptics] Enabled False"));
    EXPECT_FALSE(log.Contains("[Haptics] Success"));
}

TEST_F(EngineModules, SoundAndHapticsAreModulesOfTheEngine) {
    EXPECT_EQ(&Audio::Current(), &GetEngine().Module<Audio>());
    Haptics::Current().Medium();
    EXPECT_EQ(GetEngine().Module<Haptics>().Pulses(), (std::vector<HapticKind>{HapticKind::Medium}));
    Audio::Current().PlayOneShot(SoundCue::CoinTick);
    EXPECT_EQ(Audio::Current().Played().size(), 1u);
}
