/*
 * Swaps two pictures so that one shows while the other hides; SetActive shows or hides the whole
 * node instead.
 */
#include "lobby/GameModeNode.h"

#include "engine/SceneObject.h"

namespace kinloom {

void GameModeNode::SetState(bool active) {
    engine::SceneObject* on = activeState.Get();
    engine::SceneObject* off = inActiveState.Get();
    if (!on || !off) return;
    on->SetActive(active);
    off->SetActive(!active);
}

void GameModeNode::SetActive(bool state) { GetSceneObject().SetActive(state); }

}  // namespace kinloom
