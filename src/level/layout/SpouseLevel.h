#pragma once
#include <string>
#include <vector>

namespace kinloom {

// A person's place among its spouses: who they are, which stands left and right, and how wide the families
// on each side are. Empty ids mean "none".
struct SpouseLevel {
    // Direct spouses in the order found; at most two are recorded (A and B).
    std::vector<std::string> spouseIds;
    std::string spouseAId;
    std::string spouseBId;
    std::string rightSideSpouseId;
    std::string leftSideSpouseId;
    // The spouse row: everyone joined through chains of two-parent families, the person excluded.
    std::vector<std::string> spouseLevelIds;
    std::vector<std::string> spouseASideIds;
    std::vector<std::string> spouseBSideIds;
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
