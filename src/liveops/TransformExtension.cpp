/*
 * Empties a container of its child objects; a null container is ignored.
 */
#include "liveops/TransformExtension.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace kinloom {

void TransformExtension::RemoveChildren(engine::Transform* container) {
    if (!container) return;
    // Counting down keeps the lower indices valid even if a destroyed child leaves the list at
    // once.
    for (int i = container->ChildCount() - 1; i >= 0; --i)
        if (engine::Transform* child = container->GetChild(i)) engine::Destroy(child->GetSceneObject());
}

}  // namespace kinloom
