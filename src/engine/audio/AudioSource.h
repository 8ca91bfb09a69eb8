#pragma once
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine {

// A sound player on an object: a default clip (by id) and a volume, played one-shot through the run's Audio,
// overlapping whatever plays.
class AudioSource : public Component {
public:
    const std::string& GetClip() const { return clip_; }
    void SetClip(std::string clip) { clip_ = std::move(clip); }
    float GetVolume() const { return volume_; }
    void SetVolume(float volume);

    // The default clip; nothing when there is none.
    void Play();
    void PlayOneShot(std::string_view clip, float volumeScale = 1.f);

    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

private:
    std::string clip_;
    float volume_ = 1.f;
};

}  // namespace engine
