#pragma once
#include <initializer_list>

#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"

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
class LevelSceneFlowHandler;
class ProgressService;
class UIRoot;
struct WinResultData;

// What both play loops of the gameplay scene, regular and couple, read the same way: the requested level's
// state, the header, the camera, the level number, the clips, the victory, and whether the scene went while a
// step waited.
class GameplaySceneLoop {
public:
    // The scene's components are held by handle: one that went reads as missing. `holder` and `progress` are
    // read unchecked, as the scope always has them; the rest may be missing. `lifetime` is the gameplay scope's.
    struct SceneParts {
        engine::Ref<UIRoot> uiRoot;
        engine::Ref<CameraXYPanner> cameraPanner;
        engine::Ref<AudioManager> audio;
        LevelSceneFlowHandler* levelFlow = nullptr;
        // Any component of the scene: the scene goes whole, so once this one goes the scene went.
        engine::Ref<engine::Component> scene;
    };
    // The first of `components` that is there.
    static engine::Ref<engine::Component> FirstOf(std::initializer_list<engine::Component*> components);
    GameplaySceneLoop(SceneParts parts, GameDataHolder* holder, ProgressService* progress, engine::Lifetime& lifetime);
    GameplaySceneLoop(const GameplaySceneLoop&) = delete;
    GameplaySceneLoop& operator=(const GameplaySceneLoop&) = delete;
    engine::Lifetime& GetLifetime() { return *lifetime_; }

    // The victory window shows `data` between the level-end and the after-victory flows (VictoryFlow).
    engine::Task<> ShowVictory(WinResultData data);

protected:
    ~GameplaySceneLoop() = default;

    // The scene went while a step waited (the engine shutting down, say): the step stops there. Being
    // destroyed counts as gone: the scene's teardown resumes awaiters before the components they read are freed.
    bool SceneGone() const;
    GameState* State() const;
    IngameHeaderArea* Header() const;
    engine::Camera* MainCamera() const;
    int LevelNumber() const;
    void PlayClip(const char* id);

    engine::Lifetime* lifetime_;

private:
    SceneParts parts_;
    GameDataHolder* holder_;
    ProgressService* progress_;
};

}  // namespace kinloom
