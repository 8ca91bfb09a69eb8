#pragma once

namespace engine {
class Registry;
}

namespace kinloom {

// The old generation's boot scene: a warm background, the splash (the game's family and title popping in; its
// clip sends one event when it is done) and the boot manager that drives the start from there.
class OldBootScene {
public:
    static constexpr const char* kSceneName = "OldBootScene";
    static constexpr const char* kSplashClip = "splash";
    static constexpr const char* kSplashEvent = "SplashDone";
    // The splash clip's length; its event comes at the end.
    static constexpr float kSplashSeconds = 1.5f;

    static void Register(engine::Registry& registry);
};

}  // namespace kinloom
