/*
 * Turns a cue id into sound in stages: PlayClip finds the cue's data, PlayOneShot waits for the
 * clip and the delay, and GetClip serves the clip from audioCache or waits for LoadAudio.
 * currentlyLoading links the last two: an address in it has a load under way, and waiters stop
 * once it leaves the set or reaches the cache.
 */
#include "app/AudioManager.h"

#include <optional>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/audio/Audio.h"
#include "engine/task/Awaitables.h"
#include "foundation/config/BuiltInConfig.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "Audio";

}  // namespace

const AudioMap& AudioManager::GetAudioMap() {
    return builtin_config::ForRun<AudioMap>([] { return AudioMap::Load(AUDIO_MAP); });
}

void AudioManager::SetAudioMap(AudioMap map) { builtin_config::SetForRun(std::move(map), kTag, "an audio map"); }

void AudioManager::PlayClip(std::string id) {
    const AudioData* data = GetAudioData(StringHash(id));
    if (!data) {
        engine::Log::Error(kTag, "No AudioData for " + id);
        return;
    }
    PlayOneShot(*data).Forget();
}

const AudioData* AudioManager::GetAudioData(const StringHash& id) {
    if (auto it = dataCache.find(id); it != dataCache.end()) return &it->second;
    // The first entry wins when the map lists an id twice. The returned pointer stays good as
    // dataCache grows, since unordered_map does not move its elements on a rehash.
    for (const AudioData& data : GetAudioMap().AudioDatas)
        if (data.AudioId == id.Value) return &dataCache.emplace(id, data).first->second;
    return nullptr;
}

// Taken by value because the coroutine can outlive the PlayClip call that started it.
engine::Task<> AudioManager::PlayOneShot(AudioData data) {
    std::shared_ptr<AudioClip> clip = co_await GetClip(StringHash(data.AudioAddress));
    if (!clip) co_return;
    // Cut to whole milliseconds: 0.25 gives 250 and a wait of 0.25 s, while 0.0005 gives 0 and
    // plays without a wait.
    const int delayMs = static_cast<int>(data.AudioDelay * 1000);
    if (delayMs > 0) co_await engine::Delay(delayMs / 1000.0);
    if (auto* source = audioSource.Get())
        source->PlayOneShot(clip->ClipId);
    else
        engine::Audio::Current().PlayOneShot(clip->ClipId);
}

engine::Task<std::shared_ptr<AudioClip>> AudioManager::GetClip(StringHash address) {
    if (auto it = audioCache.find(address); it != audioCache.end()) co_return it->second;
    if (!currentlyLoading.contains(address)) LoadAudio(address).Forget();
    // The predicate lives in this frame, which this component owns; it points at the parameter rather than
    // copying a key into the awaiter.
    const StringHash* key = &address;
    auto settled = engine::WaitUntil([this, key] { return audioCache.contains(*key) || !currentlyLoading.contains(*key); });
    co_await settled;
    auto it = audioCache.find(address);
    co_return it == audioCache.end() ? nullptr : it->second;
}

engine::Task<> AudioManager::LoadAudio(StringHash address) {
    currentlyLoading.insert(address);
    engine::AssetHandle<AudioClip> handle = engine::Assets::Current().LoadAsync<AudioClip>(address.Value);
    // Unscaled time keeps the limit independent of the game's time scale.
    auto loadEnded = engine::WaitUntil([handle] { return handle.IsDone(); }, loadTimeOut, engine::CancelToken(),
                                       engine::TimeKind::Unscaled);
    const bool ended = co_await loadEnded;
    std::shared_ptr<AudioClip> clip = ended ? handle.Get() : nullptr;
    // Erased on success and failure alike, or waiters in GetClip would never end after a failed
    // load. No suspension lies between this and the cache write, so a waiter cannot mistake a
    // loaded clip for a failed one.
    currentlyLoading.erase(address);
    if (!clip) {
        engine::Log::Error(kTag, "Couldn't load clip " + address.Value + (ended ? "" : " (timed out)"));
        co_return;
    }
    audioCache[address] = std::move(clip);
}

bool AudioManager::CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const {
    // The caches and pending loads are not among the cloned fields.
    engine::CloneFields(*this, copy, remap, &AudioManager::audioSource);
    return true;
}

}  // namespace kinloom
