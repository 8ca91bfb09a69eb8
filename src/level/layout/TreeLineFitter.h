#pragma once
#include <vector>

#include "engine/Math.h"
#include "level/layout/FamilyTreeLayout.h"

namespace kinloom {

// Fits the drawn lines of one family to what they join, so that the tree reads clean even where its cards
// are dimmed: a line stops at the edge of a slot it runs into (a piece under a slot is dropped), and a
// vertical line meeting a horizontal one stops at its edge instead of running into it, so that a joint is
// closed without a gap and without a doubled, darker spot when the lines are faded. Horizontal lines keep
// their ends, already pushed out to close corners; of two lines on one row, the later one gives way.
class TreeLineFitter {
public:
    // `slots` are rectangles in the lines' units (minimum corner and size). The result keeps the order of
    // `lines`; a line split by a slot gives its pieces in place of it.
    static std::vector<TreeLineSegment> Fit(const std::vector<TreeLineSegment>& lines,
                                            const std::vector<engine::Rect>& slots);
};

}  // namespace kinloom
