#pragma once
#include <string>

namespace engine {
class Assets;
}

namespace kinloom {

// A sound clip of the asset catalogue: the engine clip it plays. There are no sound files; every clip names
// one of the engine's synthesised cues.
struct AudioClip {
    std::string ClipId;

    // "Sounds/<cue id>" for each synthesised cue ("Sounds/pop", "Sounds/chime"...).
    static std::string KeyOf(std::string_view clipId) { return "Sounds/" + std::string(clipId); }
    static void AddTo(engine::Assets& assets);
};

}  // namespace kinloom
