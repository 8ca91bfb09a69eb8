#pragma once

namespace engine {
class Registry;
class Scene;
}  // namespace engine

namespace kinloom {

// The old generation's main menu: header, tab contents (the home tab's level path and play button) and the
// tab bar, laid out for the 720x1280 reference screen.
class MainMenuScene {
public:
    static constexpr const char* kSceneName = "MainMenuScene";
    static void Register(engine::Registry& registry);
    static void Build(engine::Scene& scene);
};

}  // namespace kinloom
