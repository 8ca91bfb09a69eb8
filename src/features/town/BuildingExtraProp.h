#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace kinloom {

class Building;

// A decoration of a town that appears once the buildings it belongs to are built (all of them; one that
// lists none is always shown).
class BuildingExtraProp : public engine::Component {
public:
    std::vector<engine::Ref<Building>> _buildingReqs;

    bool IsPropActive() const;
    bool IsBuildingReqsFulfilled() const;
    bool IsAffectedByBuilding(const Building* building) const;
    void SetPropActive(bool value);
    // Grows back from nothing to the scale it has now.
    engine::tween::Tween AnimateShow(float duration);
};

}  // namespace kinloom
