#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace kinloom {

// A straight line of the drawing: its centre and its size (length by thickness, or thickness by length).
struct TreeLineSegment {
    engine::Vec3 center;
    engine::Vec2 size;
};

// The layout's one record of a family: its slots, how far its drawn subtree reaches around its centre (the
// point on the parents' row from which its vertical line goes down) and what its drawing put where. Slots
// are the layout's slot indices, -1 for none; the family's id is kept for logs and callers.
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

    bool HasParent(int slot) const;
    // One of the two drawn parents (the anchor or the one placed beside it).
    bool IsParent(int slot) const { return slot >= 0 && (slot == fixSlot || slot == dynamicSlot); }
    int ChildCount() const { return static_cast<int>(children.size()); }

    std::string id;
    // The family's place in the layout's list.
    int index = -1;
    bool linkingFamilyIsFound = false;
    // That of the first parent.
    int familyGenerationIndex = 0;
    // The record's parents (at most two, in record order), its children, and both, each once.
    std::vector<int> parents;
    std::vector<int> children;
    std::vector<int> familyMemberIds;
    Distances Distance;

    // The drawn parents: the fixed one is the anchor, and the drawing may swap them.
    int fixSlot = -1;
    int dynamicSlot = -1;
    std::vector<TreeLineSegment> lines;
    // Added to the children's places (one per child) and to a parent's distance from the family centre,
    // where the measured rules would put cards over each other.
    std::vector<float> childShifts;
    std::vector<std::pair<int, float>> parentShifts;
    // A family met only through one of its children stands above that child (kept where its couple put
    // it), its fixed parent `anchorOffset` to the side.
    int anchorChild = -1;
    float anchorChildX = 0;
    float anchorOffset = 0;
    // What the last drawing put where, from which anchor: the overlap mends redraw the tree many times
    // and a family whose anchor did not move puts its slots back without being drawn again.
    struct Drawing {
        bool valid = false;
        engine::Vec3 anchor;
        float anchorChildX = 0;
        std::vector<std::pair<int, engine::Vec3>> slots;
        std::vector<std::pair<int, int>> childLines;  // person node, line
    } drawing;
    // What the drawing takes from the measures: the parents' side and distances from the centre, the
    // children line and the gaps before middle children. Kept while the overlap mends redraw.
    struct Shape {
        bool valid = false;
        float side = 0, a = 0, b = 0;
        float childrenLine = 0;
        std::vector<float> gaps;
    } shape;
};

}  // namespace kinloom
