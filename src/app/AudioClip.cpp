/*
 * Registers one AudioClip asset per synthesised engine cue, so that a load by "Sounds/<cue id>"
 * finds the clip holding that id.
 */
#include "app/AudioClip.h"

#include <memory>

#include "engine/Assets.h"
#include "engine/audio/SoundSynth.h"

namespace kinloom {

void AudioClip::AddTo(engine::Assets& assets) {
    for (engine::SoundCue cue : engine::kAllSoundCues) {
        std::string id(engine::SoundCueId(cue));
        assets.AddValue<AudioClip>(KeyOf(id), std::make_shared<AudioClip>(AudioClip{id}));
    }
}

}  // namespace kinloom
