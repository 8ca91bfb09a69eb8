/*
 * Plays clips through one audio source with a minimum delay between them. An accepted play sets a
 * countdown in nanoseconds, Update takes the frame time off it, and a request made while it is
 * above zero is refused.
 */
#include "foundation/ui/OneShotAudioPlayer.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace kinloom {

OneShotAudioPlayer& OneShotAudioPlayer::Create(engine::SceneObject& parent, std::string name, std::string clip) {
    auto& o = engine::SceneObject::Create(std::move(name), &parent);
    auto& source = o.AddComponent<engine::AudioSource>();
    source.SetClip(std::move(clip));
    auto& player = o.AddComponent<OneShotAudioPlayer>();
    player._audioSource = &source;
    return player;
}

bool OneShotAudioPlayer::PlayOneShot() {
    std::string clip = _audioSource ? _audioSource->GetClip() : std::string();
    return PlayOneShot(clip);
}

// With a delay of 0.1 s the countdown starts at 100,000,000 ns; at 16 ms a frame the seventh
// Update takes it to -12,000,000 and the next play is accepted.
bool OneShotAudioPlayer::PlayOneShot(std::string_view clip) {
    if (_playOneShotTick > 0) return false;
    if (auto* source = _audioSource.Get()) source->PlayOneShot(clip);
    // The delay to the microsecond: a float 0.1 is 0.1, not 100,000,001 ns.
    _playOneShotTick = std::llround(static_cast<double>(_delayPerOneShot) * 1e6) * 1000;
    return true;
}

void OneShotAudioPlayer::SetClip(std::string clip) {
    if (auto* source = _audioSource.Get()) source->SetClip(std::move(clip));
}

void OneShotAudioPlayer::Update() { _playOneShotTick -= GetEngine().GetTime().DeltaNs(); }

// Zero or less means that a play would be accepted, as the countdown is not clamped.
double OneShotAudioPlayer::RemainingCoolDown() const { return static_cast<double>(_playOneShotTick) / 1e9; }

bool OneShotAudioPlayer::CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const {
    // The countdown is not among the copied fields, so a cool-down running here does not pass to
    // the copy.
    engine::CloneFields(*this, copy, remap, &OneShotAudioPlayer::_audioSource, &OneShotAudioPlayer::_delayPerOneShot);
    return true;
}

}  // namespace kinloom
