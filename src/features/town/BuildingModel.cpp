/*
 * Switches a model's visual on and off; with no transform set, switching does nothing and the
 * query answers false.
 */
#include "features/town/BuildingModel.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace kinloom {

void BuildingModel::SetModelActive(bool active) {
    if (engine::Transform* t = ModelTransform.Get()) t->GetSceneObject().SetActive(active);
}

bool BuildingModel::IsModelActive() const {
    const engine::Transform* t = ModelTransform.Get();
    return t && t->GetSceneObject().IsActiveSelf();
}

}  // namespace kinloom
