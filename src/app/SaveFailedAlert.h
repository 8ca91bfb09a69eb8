#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace kinloom {

// Tells the player, once per run, that progress cannot be saved: at the run's first failed save a bubble
// shows above every window for a while, on whatever scene is open; the game goes on.
class SaveFailedAlert {
public:
    static constexpr const char* kTextId = "save.failed";
    static constexpr const char* kTextDefault = "Progress cannot be saved";
    static constexpr const char* kObjectName = "SaveFailedAlert";
    static constexpr float kSeconds = 10;

    // Listens to the engine's failed saves for the rest of its run.
    static void Install(engine::Engine& engine);
    // The message in the active language (English before a localiser runs).
    static std::string Text();
};

}  // namespace kinloom
