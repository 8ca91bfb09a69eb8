#pragma once

namespace engine {
class Engine;
class Registry;
}  // namespace engine

namespace kinloom {

// Every folder's prefabs, scenes and windows, in one call (no self-registering statics): main.cpp and the
// test fixtures both use it, so a test sees the keys the game has.
void RegisterAll(engine::Registry& registry);

// A new engine made ready as the game makes its own: RegisterAll, the asset catalogues and the ordered
// "before the first scene" initialisers (run later by Engine::RunInitializers).
void PrepareEngine(engine::Engine& engine);

}  // namespace kinloom
