#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/audio/AudioSource.h"

namespace kinloom {

// Plays sound effects with a cool-down, so a burst of clicks or pops in one moment sounds once.
class OneShotAudioPlayer : public engine::Component {
public:
    engine::Ref<engine::AudioSource> _audioSource;
    // Seconds refused after each accepted play.
    float _delayPerOneShot = 0;

    // A player of `clip` on its own object `name` under `parent`, with its source.
    static OneShotAudioPlayer& Create(engine::SceneObject& parent, std::string name, std::string clip);

    // The source's own clip.
    bool PlayOneShot();
    // Plays when the cool-down has run out, overlapping what plays, and restarts it; false otherwise.
    bool PlayOneShot(std::string_view clip);
    void SetClip(std::string clip);

    // Seconds; negative once it has run out.
    double RemainingCoolDown() const;
    bool CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const override;

protected:
    // Counts down without a lower bound; an accepted play sets it back to the full delay, so a long pause
    // banks no extra plays.
    void Update() override;

private:
    // Engine nanoseconds, so frames that add up to the delay exactly end it exactly (0.1 s is six frames).
    int64_t _playOneShotTick = 0;
};

}  // namespace kinloom
