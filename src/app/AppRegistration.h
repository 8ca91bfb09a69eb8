#pragma once

namespace engine {
class Engine;
class Registry;
}  // namespace engine

namespace kinloom::app {

// The boot scene's name; main.cpp loads it first.
inline constexpr const char* kBootScene = "BootScene";

// The app folder's prefabs, scenes and windows.
void Register(engine::Registry& registry);
// The "before the first scene" initialisers, in their order (PrepareEngine adds them for main.cpp and the test
// fixtures).
void AddBootInitializers(engine::Engine& engine);

}  // namespace kinloom::app
