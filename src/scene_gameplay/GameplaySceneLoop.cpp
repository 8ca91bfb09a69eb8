/*
 * Looks the header, camera and audio up afresh on every call through their handles, so a part that
 * went between two steps reads as missing rather than dangling. The game state and the level
 * number come from the holder and the progress service, which are dereferenced unchecked.
 */
#include "scene_gameplay/GameplaySceneLoop.h"

#include <utility>

#include "app/AudioManager.h"
#include "app/GameDataHolder.h"
#include "app/ProgressService.h"
#include "engine/Component.h"
#include "engine/render/Camera.h"
#include "gameplay/CameraXYPanner.h"
#include "gameplay/WinResultData.h"
#include "lobby/UIRoot.h"
#include "scene_gameplay/IngameHeaderArea.h"
#include "scene_gameplay/VictoryFlow.h"

namespace kinloom {

GameplaySceneLoop::GameplaySceneLoop(SceneParts parts, GameDataHolder* holder, ProgressService* progress, engine::Lifetime& lifetime)
    : lifetime_(&lifetime), parts_(std::move(parts)), holder_(holder), progress_(progress) {}

engine::Ref<engine::Component> GameplaySceneLoop::FirstOf(std::initializer_list<engine::Component*> components) {
    for (engine::Component* c : components)
        if (c) return c;
    // With nothing there the handle is empty, which SceneGone() takes as a scene that cannot go.
    return nullptr;
}

bool GameplaySceneLoop::SceneGone() const {
    // Nothing of the scene was given: nothing can go.
    return parts_.scene.Identity() && !parts_.scene.IsUsable();
}

GameState* GameplaySceneLoop::State() const { return holder_->State.get(); }

IngameHeaderArea* GameplaySceneLoop::Header() const { return parts_.uiRoot ? parts_.uiRoot->IngameHeader().Get() : nullptr; }

engine::Camera* GameplaySceneLoop::MainCamera() const {
    engine::Camera* camera = parts_.cameraPanner ? parts_.cameraPanner->MainCamera() : nullptr;
    return camera ? camera : engine::Camera::Main();
}

int GameplaySceneLoop::LevelNumber() const { return progress_->LevelNumber(); }

void GameplaySceneLoop::PlayClip(const char* id) {
    if (auto* audio = parts_.audio.Get()) audio->PlayClip(id);
}

engine::Task<> GameplaySceneLoop::ShowVictory(WinResultData data) {
    // The lambda holds `this`, so the loop must still exist whenever the flow asks; it reads the
    // scene handle at that moment, not when the victory began.
    return VictoryFlow::Show(*this, parts_.uiRoot.Get(), parts_.levelFlow, std::move(data), [this] { return SceneGone(); });
}

}  // namespace kinloom
