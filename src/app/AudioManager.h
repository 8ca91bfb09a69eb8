#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "app/AudioClip.h"
#include "app/AudioMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/audio/AudioSource.h"
#include "engine/task/Task.h"
#include "features/events/StringHash.h"

namespace kinloom {

// Plays short sound cues by id: the audio map names each cue's clip and delay, each clip is loaded once and
// then played from memory, overlapping whatever plays. A component of the boot scene.
class AudioManager : public engine::Component {
public:
    static constexpr const char* AUDIO_MAP = "Config/audio_map";
    // A clip load that has not ended by then counts as failed, so no cue waits for ever.
    static constexpr double loadTimeOut = 3.0;

    // Plays through the engine's audio directly when unset.
    engine::Ref<engine::AudioSource> audioSource;

    // Returns at once; loading, waiting and the delay run afterwards. An unknown id logs every time.
    void PlayClip(std::string id);
    // The cue's map entry, or none (an unknown id is not remembered).
    const AudioData* GetAudioData(const StringHash& id);
    engine::Task<> PlayOneShot(AudioData data);
    // The clip of the address once loaded, or none when its load failed or timed out.
    engine::Task<std::shared_ptr<AudioClip>> GetClip(StringHash address);
    // A failed load is logged and forgotten, so a later request loads again.
    engine::Task<> LoadAudio(StringHash address);
    bool IsLoaded(const StringHash& address) const { return audioCache.contains(address); }

    // The run's audio map, read from AUDIO_MAP on first use.
    static const AudioMap& GetAudioMap();
    // Replaces the run's audio map (tests, tools).
    static void SetAudioMap(AudioMap map);

    bool CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const override;

private:
    std::unordered_map<StringHash, AudioData> dataCache;
    std::unordered_map<StringHash, std::shared_ptr<AudioClip>> audioCache;
    std::unordered_set<StringHash> currentlyLoading;
};

}  // namespace kinloom
