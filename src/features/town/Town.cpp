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

float Town::GetBuildPct() const {
    const int count = BuildingCount();
    return count == 0 ? 0.f : static_cast<float>(GetBuiltCount()) / static_cast<float>(count);
}

CostItem Town::GetBirthCost(int birthCount) const {
    if (_birthCost.empty()) return CostItem(config::CostType::Hammers, 0);
    const int last = static_cast<int>(_birthCost.size()) - 1;
    return CostItem(config::CostType::Hammers, _birthCost[static_cast<size_t>(std::clamp(birthCount, 0, last))]);
}

bool Town::CheckCompletion() const { return GetBuiltCount() == BuildingCount(); }

Building* Town::GetBuilding(const std::string& buildingId) const {
    for (const auto& b : Buildings)
        if (Building* building = b.Get(); building && building->BuildingId == buildingId) return building;
    return nullptr;
}

}  // namespace kinloom
