/*
 * Destroys its own scene object, component included, at Start.
 */
#include "gameplay/modes/GameplayChallengeCheat.h"

#include "engine/SceneObject.h"

namespace kinloom {

void GameplayChallengeCheat::Start() { engine::Destroy(GetSceneObject()); }

}  // namespace kinloom
