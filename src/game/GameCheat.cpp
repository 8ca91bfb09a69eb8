/*
 * Destroys the whole scene object holding this component when it starts.
 */
#include "game/GameCheat.h"

#include "engine/SceneObject.h"

namespace kinloom {

void GameCheat::Start() { engine::Destroy(GetSceneObject()); }

}  // namespace kinloom
