#pragma once
#include <string>
#include <vector>

#include "level/layout/SpouseLevel.h"

namespace kinloom {

class FamilyLinker;
class FamilyTreeLayout;

// The layout node of one person: its generation, its spouse data and the short line that leads to it.
class PersonLinker {
public:
    enum class SpouseSide { Left = 0, Right = 1 };
    static constexpr int kUnnumbered = -99;

    PersonLinker(FamilyTreeLayout& layout, std::string id, int slot);

    // The family the person forms with the spouse in that slot (none for -1).
    const FamilyLinker* GetFamily(int spouseSlot) const;
    // The same by the spouse's id.
    const FamilyLinker* GetFamily(const std::string& spouseId) const;
    // The first family the person is a parent of, alone or with the spouse standing on that side.
    const FamilyLinker* GetFamily(SpouseSide side) const;
    const FamilyLinker* AFamily() const { return GetFamily(spouseLevel.spouseAId); }
    const FamilyLinker* BFamily() const { return GetFamily(spouseLevel.spouseBId); }
    const FamilyLinker* LeftFamily() const { return GetFamily(SpouseSide::Left); }
    const FamilyLinker* RightFamily() const { return GetFamily(SpouseSide::Right); }
    // The widths of the families of the spouse row (or the person's own single-parent families).
    float GetMatchingFamilyWidth() const;
    int SpouseCount() const { return spouseLevel.SpouseCount(); }

    std::string id;
    // The person's slot in the layout.
    int personSlot;
    int generationIndex = kUnnumbered;
    SpouseLevel spouseLevel;
    // The line from the children row down to the person: its family and its index there.
    int childLineFamily = -1;
    int childLineIndex = -1;

private:
    FamilyTreeLayout* _layout;
};

}  // namespace kinloom
