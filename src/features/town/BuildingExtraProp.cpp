/*
 * Ties a scene object's visibility to a list of buildings: the queries compare against that list,
 * and the switch acts on the object the component sits on. Nothing here reacts to a building by
 * itself, so the caller asks first and then sets the prop active.
 */
#include "features/town/BuildingExtraProp.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweeners.h"
#include "features/town/Building.h"

namespace kinloom {

bool BuildingExtraProp::IsPropActive() const { return GetSceneObject().IsActiveSelf(); }

bool BuildingExtraProp::IsBuildingReqsFulfilled() const {
    // A building gone from the tree is not built.
    return std::all_of(_buildingReqs.begin(), _buildingReqs.end(), [](const engine::Ref<Building>& b) {
        const Building* building = b.Get();
        return building && building->IsBuilt();
    });
}

bool BuildingExtraProp::IsAffectedByBuilding(const Building* building) const {
    return building && std::any_of(_buildingReqs.begin(), _buildingReqs.end(),
                                   [&](const engine::Ref<Building>& b) { return b.Get() == building; });
}

void BuildingExtraProp::SetPropActive(bool value) { GetSceneObject().SetActive(value); }

engine::tween::Tween BuildingExtraProp::AnimateShow(float duration) {
    engine::Transform& t = GetTransform();
    // Read before the scale is zeroed, since it is the tween's target; read afterwards, the prop
    // would grow to nothing.
    const engine::Vec3 scale = t.GetLocalScale();
    t.SetLocalScale(0.f);
    return engine::tween::Scale(t, scale, duration);
}

}  // namespace kinloom
