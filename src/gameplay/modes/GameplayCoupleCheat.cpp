/*
 * Removes just this component at start; its scene object stays.
 */
#include "gameplay/modes/GameplayCoupleCheat.h"

#include "engine/SceneObject.h"

namespace kinloom {

void GameplayCoupleCheat::Start() { engine::Destroy(*this); }

}  // namespace kinloom
