/*
 * Removes its own scene object as soon as the component starts.
 */
#include "gameplay/modes/GameplayLifeTimeCheat.h"

#include "engine/SceneObject.h"

namespace kinloom {

void GameplayLifeTimeCheat::Start() { engine::Destroy(GetSceneObject()); }

}  // namespace kinloom
