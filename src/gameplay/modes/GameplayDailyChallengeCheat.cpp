/*
 * Destroys its whole scene object at start, with everything on it.
 */
#include "gameplay/modes/GameplayDailyChallengeCheat.h"

#include "engine/SceneObject.h"

namespace kinloom {

void GameplayDailyChallengeCheat::Start() { engine::Destroy(GetSceneObject()); }

}  // namespace kinloom
