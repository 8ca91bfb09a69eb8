#include "features/town/Town.h"

#include <algorithm>

#include "features/town/Building.h"

namespace kinloom {

int Town::GetBuiltCount() const {
    return static_cast<int>(std::count_if(Buildings.begin(), Buildings.end(), [](const engine::Ref<Building>& b) {
        const Building* building = b.Get();
        return building && building->IsBuilt();
    }));
}

bool Town::CheckCompletion() const { return GetBuiltCount() == BuildingCount(); }

Building* Town::GetBuilding(const std::string& buildingId) const {
    for (const auto& b : Buildings)
        if (Building* building = b.Get(); building && building->BuildingId == buildingId) return building;
    return nullptr;
}

}  // namespace kinloom
