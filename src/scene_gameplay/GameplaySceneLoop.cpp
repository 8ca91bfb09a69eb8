#include "scene_gameplay/GameplaySceneLoop.h"

#include "app/AudioManager.h"
#include "app/GameDataHolder.h"
#include "app/ProgressService.h"
#include "engine/Component.h"
#include "engine/render/Camera.h"
#include "gameplay/CameraXYPanner.h"
#include "lobby/UIRoot.h"
#include "scene_gameplay/IngameHeaderArea.h"

namespace kinloom {

GameplaySceneLoop::GameplaySceneLoop(UIRoot* uiRoot, GameDataHolder* holder, ProgressService* progress, CameraXYPanner* cameraPanner,
                                     AudioManager* audio, std::initializer_list<engine::Component*> scene, engine::Lifetime& lifetime)
    : lifetime_(&lifetime), uiRoot_(uiRoot), holder_(holder), progress_(progress), cameraPanner_(cameraPanner), audio_(audio) {
    for (engine::Component* c : scene)
        if (c) sceneComponents.emplace_back(c);
}

bool GameplaySceneLoop::SceneGone() const {
    for (const auto& c : sceneComponents)
        if (!c.IsUsable()) return true;
    return false;
}

GameState* GameplaySceneLoop::State() const { return holder_->State.get(); }

IngameHeaderArea* GameplaySceneLoop::Header() const { return uiRoot_ ? uiRoot_->IngameHeader().Get() : nullptr; }

engine::Camera* GameplaySceneLoop::MainCamera() const {
    engine::Camera* camera = cameraPanner_ ? cameraPanner_->MainCamera() : nullptr;
    return camera ? camera : engine::Camera::Main();
}

int GameplaySceneLoop::LevelNumber() const { return progress_->LevelNumber(); }

void GameplaySceneLoop::PlayClip(const char* id) {
    if (audio_) audio_->PlayClip(id);
}

}  // namespace kinloom
