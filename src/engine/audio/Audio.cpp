/*
 * Keeps clips by id as PCM and plays them through SDL2_mixer. A clip passes through up to three
 * forms, each made when first needed: a pending cue, its PCM, and a chunk in the device's format.
 * Each shot is recorded before the device is touched, so the record is the same with or without
 * one.
 */
#include "engine/audio/Audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

Audio::Audio(Engine&) : Audio() {}

Audio& Audio::Current() { return Engine::Current().Module<Audio>(); }

Audio::Audio() {
    // Only a pointer is kept; kAllSoundCues has static storage, so it stays valid until Find()
    // synthesises the cue.
    for (const SoundCue& cue : kAllSoundCues) clips_[std::string(SoundCueId(cue))].pendingCue = &cue;
}

Audio::~Audio() { CloseDevice(); }

void Audio::OpenDevice() {
    // One attempt per Audio: after a failure, later shots skip the device instead of retrying each
    // time.
    if (deviceTried_) return;
    deviceTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("Audio", std::string("No audio: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Info("Audio", std::string("No audio device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(16);
    device_ = true;
    ApplyVolume();
}

void Audio::CloseDevice() {
    // Marks the device as tried even if it was never opened, so no later sound opens it.
    deviceTried_ = true;
    if (!device_) return;
    // Order matters: channels stop before their chunks are freed, and the chunks go before the
    // mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [id, entry] : clips_) FreeChunk(entry);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = false;
}

void Audio::FreeChunk(Entry& entry) {
    if (entry.chunk) Mix_FreeChunk(entry.chunk);
    entry.chunk = nullptr;
}

void Audio::RegisterClip(std::string id, PcmBuffer pcm) {
    Entry& entry = clips_[std::move(id)];
    if (entry.chunk) {
        Mix_HaltChannel(-1);  // a playing chunk must not be freed under the mixer
        FreeChunk(entry);
    }
    entry.pcm = std::move(pcm);
    // Otherwise Find() would overwrite the new samples with the built-in cue.
    entry.pendingCue = nullptr;
}

// Const for its callers, yet it may fill in a pending cue, which is why clips_ is mutable.
Audio::Entry* Audio::Find(std::string_view id) const {
    auto it = clips_.find(std::string(id));
    if (it == clips_.end()) return nullptr;
    Entry& entry = it->second;
    if (entry.pendingCue) {
        entry.pcm = SynthesizeCue(*entry.pendingCue);
        entry.pendingCue = nullptr;
    }
    return &entry;
}

bool Audio::HasClip(std::string_view id) const { return clips_.count(std::string(id)) > 0; }

const PcmBuffer* Audio::Clip(std::string_view id) const {
    Entry* entry = Find(id);
    return entry ? &entry->pcm : nullptr;
}

// Converted to the device's format on first use.
Mix_Chunk* Audio::ChunkOf(Entry& entry) {
    if (!entry.chunk && !entry.pcm.samples.empty()) {
        std::vector<uint8_t> wav = entry.pcm.ToWav();
        // The chunk holds its own converted samples, so the local WAV image may go once this
        // returns; the final 1 makes the mixer free the RWops.
        entry.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
        if (!entry.chunk) Log::Warning("Audio", std::string("Cannot convert a clip: ") + Mix_GetError());
    }
    return entry.chunk;
}

namespace {
float Unit(float v) { return v >= 0 ? std::min(v, 1.f) : 0.f; }  // NaN is 0
}  // namespace

void Audio::PlayOneShot(std::string_view id, float volume) {
    volume = Unit(volume);
    Entry* entry = Find(id);
    if (!entry) {
        Log::Warning("Audio", "Unknown clip " + std::string(id));
        played_.push_back({std::string(id), volume, false});
        return;
    }
    // Says whether the shot was meant to be heard; it stays true when no device opens.
    bool audible = !muted_ && masterVolume_ > 0 && volume > 0;
    played_.push_back({std::string(id), volume, audible});
    if (!audible) return;
    OpenDevice();
    if (!device_) return;
    Mix_Chunk* chunk = ChunkOf(*entry);
    if (!chunk) return;
    // Every channel busy: the shot is dropped, as a phone drops an overlapping sound.
    int channel = Mix_PlayChannel(-1, chunk, 0);
    // Channels are reused and keep their last volume, so it is set for every shot: 0.5 becomes 64
    // of 128.
    if (channel >= 0) Mix_Volume(channel, int(std::lround(volume * MIX_MAX_VOLUME)));
}

void Audio::StopAll() {
    if (device_) Mix_HaltChannel(-1);
}

void Audio::SetMasterVolume(float volume) {
    masterVolume_ = Unit(volume);
    ApplyVolume();
}

void Audio::SetMuted(bool muted) {
    muted_ = muted;
    ApplyVolume();
}

void Audio::ApplyVolume() {
    if (!device_) return;
    // Muting leaves masterVolume_ alone, so unmuting restores it. OpenDevice() also calls this, to
    // apply values set before there was a device.
    Mix_MasterVolume(muted_ ? 0 : int(std::lround(masterVolume_ * MIX_MAX_VOLUME)));
}

}  // namespace engine
