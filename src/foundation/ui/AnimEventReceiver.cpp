/*
 * Listens to the animator on the same object, if there is one, and passes each event name to
 * EventCallback.
 */
#include "foundation/ui/AnimEventReceiver.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"

namespace kinloom {

void AnimEventReceiver::Awake() {
    if (auto* animator = GetSceneObject().GetComponent<engine::Animator>())
        animator->AddEventListener(GetLifetime(), [this](const std::string& name) { ReceiveAnimEvent(name); });
}

}  // namespace kinloom
