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

GameplaySceneLoop::GameplaySceneLoop(Reads reads, std::initializer_list<engine::Component*> scene, engine::Lifetime& lifetime)
    : lifetime_(&lifetime), r(reads) {
    for (engine::Component* c : scene)
        if (c) sceneComponents.emplace_back(c);
}

bool GameplaySceneLoop::SceneGone() const {
    for (const auto& c : sceneComponents)
        if (!c.IsUsable()) return true;
    return false;
}

GameState* GameplaySceneLoop::State() const { return r.holder->State.get(); }

IngameHeaderArea* GameplaySceneLoop::Header() const { return r.uiRoot ? r.uiRoot->IngameHeader().Get() : nullptr; }

engine::Camera* GameplaySceneLoop::MainCamera() const {
    engine::Camera* camera = r.cameraPanner ? r.cameraPanner->MainCamera() : nullptr;
    return camera ? camera : engine::Camera::Main();
}

int GameplaySceneLoop::LevelNumber() const { return r.progressService->LevelNumber(); }

void GameplaySceneLoop::PlayClip(const char* id) {
    if (r.audioManager) r.audioManager->PlayClip(id);
}

}  // namespace kinloom
