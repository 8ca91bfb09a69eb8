/*
 * Answers which family a person forms with a given spouse and how wide its spouse row is, by
 * reading the layout's tables through a stored pointer. The layout must therefore outlive the
 * person and stay at the same address.
 */
#include "level/layout/PersonLinker.h"

#include "level/layout/FamilyTreeLayout.h"

namespace kinloom {

PersonLinker::PersonLinker(FamilyTreeLayout& layout, std::string id_, int slot)
    : id(std::move(id_)), personSlot(slot), _layout(&layout) {}

const FamilyLinker* PersonLinker::GetFamily(int spouseSlot) const {
    if (spouseSlot < 0) return nullptr;
    // Every family with both as parents is among the person's own.
    for (int f : _layout->parentFamilies_[personSlot]) {
        FamilyLinker& family = _layout->familyLinkers_[f];
        if (family.HasParent(spouseSlot)) return &family;
    }
    return nullptr;
}

const FamilyLinker* PersonLinker::GetFamily(const std::string& spouseId) const {
    return spouseId.empty() ? nullptr : GetFamily(_layout->SlotIndex(spouseId));
}

const FamilyLinker* PersonLinker::GetFamily(SpouseSide side) const {
    const int spouse = side == SpouseSide::Left ? spouseLevel.leftSideSpouseId : spouseLevel.rightSideSpouseId;
    for (int f : _layout->parentFamilies_[personSlot]) {
        FamilyLinker& family = _layout->familyLinkers_[f];
        // A single-parent family matches either side, even when the spouse is -1. With several
        // matches, the order of the person's family list decides.
        if (family.parents.size() == 1 || (spouse >= 0 && family.HasParent(spouse))) return &family;
    }
    return nullptr;
}

float PersonLinker::GetMatchingFamilyWidth() const { return _layout->SumWidths(spouseLevel.spouseLevelIds, personSlot, -1); }

}  // namespace kinloom
