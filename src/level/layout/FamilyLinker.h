#pragma once
#include <string>
#include <vector>

namespace kinloom {

// The layout node of one family: its members and how far its drawn subtree reaches around its centre (the
// point on the parents' row from which its vertical line goes down).
class FamilyLinker {
public:
    struct Distances {
        float leftEdge2Center = 0;
        float rightEdge2Center = 0;
        // The family's width: its whole drawn subtree.
        float leftEdge2RightEdge = 0;
        // From the first child to the last; 0 with one child.
        float childrenLine = 0;
    };

    // True when one of the ids is a member.
    bool HasLinkingId(const std::vector<std::string>& ids) const;
    bool HasParent(const std::string& id) const;
    int ChildCount() const { return static_cast<int>(children.size()); }

    std::string id;
    bool linkingFamilyIsFound = false;
    // Index of the family's connector in the layout (connector order).
    int familyConnector = -1;
    // That of the first parent.
    int familyGenerationIndex = 0;
    // Parents then children, each once.
    std::vector<std::string> familyMemberIds;
    std::vector<std::string> parents;
    std::vector<std::string> children;
    Distances Distance;
};

}  // namespace kinloom
