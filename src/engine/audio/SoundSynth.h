#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Signed 16-bit PCM, interleaved when there is more than one channel.
struct PcmBuffer {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;

    size_t Frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    double Seconds() const { return sampleRate > 0 ? double(Frames()) / sampleRate : 0.0; }
    // The largest absolute sample, 0..32767.
    int Peak() const;
    // The buffer as a RIFF/WAVE file image, which the mixer converts to the device's format.
    std::vector<uint8_t> ToWav() const;
};

// The interface sounds the game plays; there are no sound files, so the engine makes them.
enum class SoundCue { Pop, Click, Chime, Buzz, Whoosh, CoinTick, Fanfare };
inline constexpr SoundCue kAllSoundCues[] = {SoundCue::Pop,    SoundCue::Click,    SoundCue::Chime,  SoundCue::Buzz,
                                             SoundCue::Whoosh, SoundCue::CoinTick, SoundCue::Fanfare};

// The clip id a cue is registered under ("pop", "click", "chime", "buzz", "whoosh", "coin_tick", "fanfare").
std::string_view SoundCueId(SoundCue cue);
// The cue's length in seconds.
double SoundCueSeconds(SoundCue cue);
// Mono PCM of the cue; deterministic (the noise of the whoosh and click comes from a fixed seed).
PcmBuffer SynthesizeCue(SoundCue cue, int sampleRate = 44100);

}  // namespace engine
