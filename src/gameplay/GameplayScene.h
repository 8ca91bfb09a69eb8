#pragma once

namespace engine {
class Registry;
class Scene;
}  // namespace engine

namespace kinloom {

// The old generation's gameplay scene: the board, the booter's object groups (the default group holds the
// main-level play loop) and the in-level interface laid out for the 720x1280 reference screen.
class GameplayScene {
public:
    static constexpr const char* kSceneName = "GameplayScene";
    static void Register(engine::Registry& registry);
    static void Build(engine::Scene& scene);
};

}  // namespace kinloom
