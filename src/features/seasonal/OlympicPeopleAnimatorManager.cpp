/*
 * Finds the Animator on its own scene object at start and switches on the bool that matches
 * selectedAnimation; a later change of the selection needs another UpdateAnimation call.
 */
#include "features/seasonal/OlympicPeopleAnimatorManager.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"

namespace kinloom {

void OlympicPeopleAnimatorManager::Start() {
    animator = GetSceneObject().GetComponent<engine::Animator>();
    UpdateAnimation();
}

void OlympicPeopleAnimatorManager::UpdateAnimation() {
    if (!animator) return;
    const char* parameter = nullptr;
    switch (selectedAnimation) {
        case Animations::idle: parameter = "PlayIdle"; break;
        case Animations::pushup: parameter = "PlayPushUp"; break;
        case Animations::dance: parameter = "PlayDance"; break;
        case Animations::talk: parameter = "PlayTalk"; break;
    }
    // A value outside the enum leaves the name null and sets nothing.
    if (parameter) animator->SetBool(parameter, true);
}

}  // namespace kinloom
