#pragma once

namespace engine {
class Registry;
class SceneObject;
}  // namespace engine

namespace kinloom {

class GameManager;

// The root prefab "Prefabs/GameManager": the game manager with every manager it holds, the localiser, the
// haptics, the event windows, and the app-wide popups and views on their own canvases, all hidden.
class GameManagerPrefab {
public:
    static GameManager& Build(engine::SceneObject& root);
    static void Register(engine::Registry& registry);
};

}  // namespace kinloom
