/*
 * Forwards an object's sounds to the engine's Audio module, scaled by the source's own volume.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/audio/Audio.h"

namespace engine {

// A NaN or infinite volume becomes full volume, not silence; finite values are clamped to 0..1.
void AudioSource::SetVolume(float volume) { volume_ = std::isfinite(volume) ? math::Clamp01(volume) : 1.f; }

void AudioSource::Play() {
    if (!clip_.empty()) PlayOneShot(clip_);
}

void AudioSource::PlayOneShot(std::string_view clip, float volumeScale) {
    GetEngine().Module<Audio>().PlayOneShot(clip, volume_ * volumeScale);
}

bool AudioSource::CloneInto(SceneObject& copy, RefRemap& remap) const {
    CloneFields(*this, copy, remap, &AudioSource::clip_, &AudioSource::volume_);
    return true;
}

}  // namespace engine
