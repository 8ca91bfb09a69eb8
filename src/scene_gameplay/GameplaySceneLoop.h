#pragma once
#include <initializer_list>
#include <vector>

#include "engine/Lifetime.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class Component;
}  // namespace engine

namespace kinloom {

class AudioManager;
class CameraXYPanner;
class GameDataHolder;
class GameState;
class IngameHeaderArea;
class ProgressService;
class UIRoot;

// What both play loops of the gameplay scene, regular and couple, read the same way: the requested level's
// state, the header, the camera, the level number, the clips, and whether the scene went while a step waited.
class GameplaySceneLoop {
public:
    // `holder` and `progress` are read unchecked, as the scope always has them; the rest may be missing.
    // `lifetime` is the gameplay scope's; `sceneComponents` are held weakly for SceneGone.
    GameplaySceneLoop(UIRoot* uiRoot, GameDataHolder* holder, ProgressService* progress, CameraXYPanner* cameraPanner, AudioManager* audio,
                      std::initializer_list<engine::Component*> sceneComponents, engine::Lifetime& lifetime);
    GameplaySceneLoop(const GameplaySceneLoop&) = delete;
    GameplaySceneLoop& operator=(const GameplaySceneLoop&) = delete;
    engine::Lifetime& GetLifetime() { return *lifetime_; }

protected:
    ~GameplaySceneLoop() = default;

    // The scene's components went with their scene while a step waited (the engine shutting down, say): the
    // step stops there. Being destroyed counts as gone: the scene's teardown resumes awaiters before the
    // components they read are freed.
    bool SceneGone() const;
    GameState* State() const;
    IngameHeaderArea* Header() const;
    engine::Camera* MainCamera() const;
    int LevelNumber() const;
    void PlayClip(const char* id);

    engine::Lifetime* lifetime_;

private:
    UIRoot* uiRoot_;
    GameDataHolder* holder_;
    ProgressService* progress_;
    CameraXYPanner* cameraPanner_;
    AudioManager* audio_;
    std::vector<engine::Ref<engine::Component>> sceneComponents;
};

}  // namespace kinloom
