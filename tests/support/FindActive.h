#pragma once
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace testsupport {

// The first `T` whose object is active in the scene: the gameplay scene's groups hold views and loops of the
// same kinds, and only the group that plays is switched on.
template <class T>
T* FindActive(engine::World& world) {
    for (auto* found : world.FindObjectsOfType<T>(true))
        if (found->GetSceneObject().IsActiveInHierarchy()) return found;
    return nullptr;
}

}  // namespace testsupport
