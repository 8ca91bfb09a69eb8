#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/SoundSynth.h"

struct Mix_Chunk;

namespace engine {

class Engine;

// Sound: clips by id played one-shot through SDL2_mixer when there is an audio device, and silently when
// there is none (every call still works and is recorded). The synthesised cues are registered at start
// under their ids ("pop", "click", ...) and made on first use.
class Audio {
public:
    struct PlayRecord {
        std::string id;
        float volume;  // the shot's own volume, before the master volume
        bool audible;  // false while muted, at master volume 0, or for an unknown clip
    };

    explicit Audio(Engine& engine);
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    // The current engine's.
    static Audio& Current();

    // The device is opened at the first audible sound (tests that play nothing start no audio thread).
    bool HasDevice() const { return device_; }
    // Stops all sound and closes the device; from then on playing is silent. Tests use it for the silence path.
    void CloseDevice();

    // Adds or replaces a clip.
    void RegisterClip(std::string id, PcmBuffer pcm);
    bool HasClip(std::string_view id) const;
    // Null when there is no such clip.
    const PcmBuffer* Clip(std::string_view id) const;

    // Plays a clip once, overlapping whatever plays. An unknown id logs a warning and plays nothing.
    void PlayOneShot(std::string_view id, float volume = 1.f);
    void PlayOneShot(SoundCue cue, float volume = 1.f) { PlayOneShot(SoundCueId(cue), volume); }
    // Stops everything that plays.
    void StopAll();

    // 0..1, applied to every sound.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }
    void SetMuted(bool muted);
    bool Muted() const { return muted_; }

    const std::vector<PlayRecord>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }

private:
    struct Entry {
        PcmBuffer pcm;
        Mix_Chunk* chunk = nullptr;
        const SoundCue* pendingCue = nullptr;  // a cue synthesised on first use
    };
    Entry* Find(std::string_view id) const;
    void OpenDevice();
    void ApplyVolume();
    Mix_Chunk* ChunkOf(Entry& clip);
    static void FreeChunk(Entry& clip);

    mutable std::unordered_map<std::string, Entry> clips_;
    std::vector<PlayRecord> played_;
    float masterVolume_ = 1.f;
    bool muted_ = false;
    bool device_ = false;
    bool deviceTried_ = false;
};

}  // namespace engine
