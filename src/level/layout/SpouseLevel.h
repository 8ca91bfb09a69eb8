#pragma once
#include <vector>

namespace kinloom {

// A person's place among its spouses: who they are, which stands left and right, and how wide the families
// on each side are. Persons are the layout's slot indices; -1 means "none".
struct SpouseLevel {
    // Direct spouses in the order found; at most two are recorded (A and B).
    std::vector<int> spouseIds;
    int spouseAId = -1;
    int spouseBId = -1;
    int rightSideSpouseId = -1;
    int leftSideSpouseId = -1;
    // The spouse row: everyone joined through chains of two-parent families, the person excluded.
    std::vector<int> spouseLevelIds;
    std::vector<int> spouseASideIds;
    std::vector<int> spouseBSideIds;
    float ASideFamilyWidth = 0;
    float BSideFamilyWidth = 0;
    // From the person to the centre of its family with that side's spouse; 0 stands for half the spouse gap.
    float rightFamilyCenterWidth = 0;
    float leftFamilyCenterWidth = 0;

    float GetLeftFamilyEdgeWidth() const { return spouseAId == rightSideSpouseId ? ASideFamilyWidth : BSideFamilyWidth; }
    float GetRightFamilyEdgeWidth() const { return spouseAId == leftSideSpouseId ? ASideFamilyWidth : BSideFamilyWidth; }
    int SpouseCount() const { return static_cast<int>(spouseIds.size()); }
};

}  // namespace kinloom
