#include "level/layout/PersonLinker.h"

#include "level/layout/FamilyTreeLayout.h"

namespace kinloom {

PersonLinker::PersonLinker(FamilyTreeLayout& layout, std::string id_, int slot)
    : id(std::move(id_)), personSlot(slot), _layout(&layout) {}

FamilyLinker* PersonLinker::GetFamily(const std::string& spouseId) const {
    if (spouseId.empty()) return nullptr;
    // Every family with both as parents is among the person's own.
    for (int f : _layout->parentFamilies_[personSlot]) {
        FamilyLinker& family = _layout->familyLinkers[f];
        if (family.HasParent(spouseId)) return &family;
    }
    return nullptr;
}

FamilyLinker* PersonLinker::GetFamily(SpouseSide side) const {
    const std::string& spouse = side == SpouseSide::Left ? spouseLevel.leftSideSpouseId : spouseLevel.rightSideSpouseId;
    for (int f : _layout->parentFamilies_[personSlot]) {
        FamilyLinker& family = _layout->familyLinkers[f];
        if (family.parents.size() == 1 || (!spouse.empty() && family.HasParent(spouse))) return &family;
    }
    return nullptr;
}

float PersonLinker::GetMatchingFamilyWidth() const { return _layout->SumWidths(spouseLevel.spouseLevelIds, id, {}); }

}  // namespace kinloom
