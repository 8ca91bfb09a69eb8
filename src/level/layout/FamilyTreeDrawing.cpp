// Drawing the families, the optional space removal and the distance measures it uses.
#include "level/layout/FamilyTreeLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <deque>
#include <limits>

#include "engine/Log.h"
#include "level/layout/LayoutParts.h"

namespace kinloom {

using namespace layout;

// ---- drawing

void FamilyTreeLayout::DrawFamilies() {
    // The order matters: a family takes its anchor from positions that families drawn before it
    // have written.
    for (int c : executionOrderList) GenerateFamily(c);
}

// Chooses which member the family hangs from, lets DrawAgainst place the rest, and registers the
// family the first time it is drawn. The anchor is a parent that is already placed or, failing
// that, a child that is.
void FamilyTreeLayout::GenerateFamily(int index) {
    if (index < 0 || index >= static_cast<int>(familyLinkers_.size())) return;
    FamilyLinker& c = familyLinkers_[index];
    if (c.fixSlot < 0) {
        engine::Log::Error(kTag, fmt::format("Fill `Fix Parent Slot` property first! (family '{}')", c.id));
        return;
    }
    // The first family drawn that holds one of the parents decides the anchor.
    size_t first = kNotDrawn;
    // The values compared are places in generatedFamilies, not family indices. If the fixed parent
    // was first drawn at place 4 and the other at place 2, the family at place 2 decides.
    for (int slot : {c.fixSlot, c.dynamicSlot})
        if (slot >= 0) first = std::min(first, firstDrawnOfSlot_[slot]);
    // Parents met only through a child (a spouse's parents) stand above that child, which keeps its place.
    if (first == kNotDrawn && c.anchorChild < 0)
        for (size_t k = 0; k < c.children.size(); ++k)
            if (firstDrawnOfSlot_[c.children[k]] != kNotDrawn) {
                // The choice stays on the family. On a redraw its parents count as drawn too, and
                // the stored index is what still sends it through the child branch.
                c.anchorChild = static_cast<int>(k);
                break;
            }
    if (c.anchorChild >= 0) {
        const engine::Vec3 child = slotPositions_[c.children[c.anchorChild]];
        c.anchorChildX = child.x;
        // This is the drop that DrawConnector applies, taken backwards. With distances 3 and 2, a
        // child at y 10 puts the parent at 15, and drawing from there brings the child back to 15
        // - 3 - 2 = 10.
        const float up = settings_.parent2ChildDistance + settings_.childLineHeight;
        slotPositions_[c.fixSlot] = {child.x + c.anchorOffset, child.y + up, child.z};
        DrawAgainst(index, c.fixSlot);
    } else {
        int matching = -1;
        if (first != kNotDrawn) {
            // The parents of the earlier family are tried before its children. A match among the
            // children is a person who was placed as a child there and is a parent here.
            const FamilyLinker& g = familyLinkers_[generatedFamilies[first]];
            if (c.IsParent(g.fixSlot))
                matching = g.fixSlot;
            else if (c.IsParent(g.dynamicSlot))
                matching = g.dynamicSlot;
            else
                for (int child : g.children)
                    if (c.IsParent(child)) {
                        matching = child;
                        break;
                    }
        }
        // Without a match the second parent is passed, so DrawAgainst swaps it into the fixed
        // place. On a redraw the family finds itself in the list and matches its own fixed parent,
        // so the swap is not undone.
        DrawAgainst(index, matching < 0 ? c.dynamicSlot : matching);
    }
    if (!isDrawn_[index]) {
        isDrawn_[index] = true;
        // The size is read before the push, so it equals the place this family is about to take.
        // Members that already have an earlier family keep it.
        for (int member : c.familyMemberIds)
            if (firstDrawnOfSlot_[member] == kNotDrawn) firstDrawnOfSlot_[member] = generatedFamilies.size();
        generatedFamilies.push_back(index);
    }
}

// The shape is measured from the fixed parent and the drawing starts at its position, so neither
// holds once the roles change.
void FamilyTreeLayout::SwapParents(FamilyLinker& c) {
    std::swap(c.fixSlot, c.dynamicSlot);
    c.drawing.valid = c.shape.valid = false;
}

// Makes the matching parent the fixed one, then either puts the stored places back or draws anew.
// Only the fixed parent's position is taken as given; the second parent and the children are
// placed from it.
void FamilyTreeLayout::DrawAgainst(int index, int matchingSlot) {
    FamilyLinker& c = familyLinkers_[index];
    if (c.dynamicSlot >= 0 && c.dynamicSlot == matchingSlot) SwapParents(c);
    const engine::Vec3 anchor = slotPositions_[c.fixSlot];
    auto& drawing = c.drawing;
    // Stored places are absolute, so they fit only when the anchor is the same to the bit. For a
    // family standing above a child, that child's x must be unchanged as well.
    if (replayDrawings_ && drawing.valid && SameBits(drawing.anchor, anchor) &&
        (c.anchorChild < 0 || SameBits(drawing.anchorChildX, c.anchorChildX))) {
        // The same slots in the same order as the drawing wrote them, so a slot two families place ends
        // where the last of them puts it.
        for (const auto& [slot, at] : drawing.slots) slotPositions_[slot] = at;
        // Another family listing the same person as a child may have pointed the node at its own
        // line in the meantime.
        for (const auto& [node, line] : drawing.childLines) {
            _personLinkers[node].childLineFamily = index;
            _personLinkers[node].childLineIndex = line;
        }
        return;
    }
    // Outside the replay mode the distances may change between two draws, so the shape is measured
    // each time. In replay mode it is measured once and reused until SwapParents drops it.
    if (!replayDrawings_ || !c.shape.valid) c.shape = ShapeOf(index);
    DrawConnector(index);
    if (!replayDrawings_) return;
    drawing.valid = true;
    drawing.anchor = anchor;
    drawing.anchorChildX = c.anchorChildX;
    drawing.slots.clear();
    drawing.childLines.clear();
    drawing.slots.reserve(c.children.size() + 1);
    drawing.childLines.reserve(c.children.size());
    // The fixed parent is not stored among the slots, since its position is the key the drawing is
    // compared by.
    if (c.dynamicSlot >= 0) drawing.slots.emplace_back(c.dynamicSlot, slotPositions_[c.dynamicSlot]);
    for (int slot : c.children) {
        drawing.slots.emplace_back(slot, slotPositions_[slot]);
        if (const int node = nodeOfSlot_[slot]; node >= 0) drawing.childLines.emplace_back(node, _personLinkers[node].childLineIndex);
    }
}

// Works out the parts of a drawing that do not depend on where the anchor stands. Side is 1 when
// the second parent lies to the right of the fixed one and -1 when it lies to the left; a is the
// fixed parent's distance to the family centre, b the second parent's. With a parent distance of 4
// and nothing else set, both are 2.
FamilyLinker::Shape FamilyTreeLayout::ShapeOf(int index) {
    const float h = settings_.parent2ParentDistance / 2;
    const FamilyLinker& c = familyLinkers_[index];
    FamilyLinker::Shape shape;
    shape.valid = true;
    shape.a = shape.b = h;
    const PersonLinker* fixed = NodeOfSlotIndex(c.fixSlot);
    const PersonLinker* second = NodeOfSlotIndex(c.dynamicSlot);
    if (fixed && second) {
        const auto& fs = fixed->spouseLevel;
        const auto& ss = second->spouseLevel;
        const int f = fixed->personSlot, d = second->personSlot;
        shape.side = f == ss.leftSideSpouseId ? 1.f : f == ss.rightSideSpouseId ? -1.f : 0.f;
        // A couple whose row got no sides (a second root couple) would stand on one spot.
        if (shape.side == 0 && fs.leftSideSpouseId < 0 && fs.rightSideSpouseId < 0 && ss.leftSideSpouseId < 0 &&
            ss.rightSideSpouseId < 0)
            shape.side = 1.f;
        // Each parent keeps a centre width per side, so the one used is that of the side where the
        // other parent stands.
        float a = fs.leftSideSpouseId == d ? fs.leftFamilyCenterWidth : fs.rightSideSpouseId == d ? fs.rightFamilyCenterWidth : h;
        float b = ss.leftSideSpouseId == f ? ss.leftFamilyCenterWidth : ss.rightSideSpouseId == f ? ss.rightFamilyCenterWidth : h;
        // A width of 0 counts as not set and falls back to half the parent distance.
        if (a == 0) a = h;
        if (b == 0) b = h;
        // Shifts name the slot and not the role, so they stay with their person after the parents
        // are swapped.
        for (const auto& [slot, shift] : c.parentShifts) {
            if (slot == f)
                a += shift;
            else if (slot == d)
                b += shift;
        }
        shape.a = a;
        shape.b = b;
    }
    shape.childrenLine = c.Distance.childrenLine;
    const int n = c.ChildCount();
    shape.gaps.assign(n, 0.f);
    // The first and last child stand at the ends of the row and need no gap, so with fewer than
    // three children nothing is measured.
    for (int k = 1; k < n - 1; ++k) shape.gaps[k] = MiddleChildGap(index, k);
    return shape;
}

void FamilyTreeLayout::DrawConnector(int index) {
    const auto& st = settings_;
    const float o = st.familyLineOffset, t = st.lineThickness;
    FamilyLinker& c = familyLinkers_[index];
    const FamilyLinker::Shape& shape = c.shape;
    c.lines.clear();
    // Two halves of the parents' line, the line down, the children's row and one line per child: the
    // overlap mends draw a family many times, so its lines are held at their full count from the first.
    c.lines.reserve(4 + c.children.size());

    // Half a thickness is added at both ends so that the corners with vertical lines are filled.
    // From x 2 to 6 with thickness 0.2 the line covers 1.9 to 6.1.
    auto horizontal = [&](engine::Vec3 a, engine::Vec3 b) {
        float left = std::min(a.x, b.x) - t / 2, right = std::max(a.x, b.x) + t / 2;
        c.lines.push_back({{(left + right) / 2, a.y, a.z}, {right - left, t}});
    };
    auto vertical = [&](engine::Vec3 a, engine::Vec3 b) {
        c.lines.push_back({(a + b) * 0.5f, {t, std::fabs(a.y - b.y)}});
    };

    const engine::Vec3 F = slotPositions_[c.fixSlot];
    // With a single parent there is no centre to find, and the line down starts at that parent.
    engine::Vec3 A = F;
    if (c.dynamicSlot >= 0) {
        const engine::Vec3 center{F.x + shape.side * shape.a, F.y, F.z};
        const engine::Vec3 P2{F.x + shape.side * (shape.a + shape.b), F.y, F.z};
        slotPositions_[c.dynamicSlot] = P2;
        // Each half starts a little off its parent, towards the centre.
        auto towards = [&](engine::Vec3 p) {
            return engine::Vec3{p.x < center.x ? p.x + o : p.x > center.x ? p.x - o : p.x, p.y, p.z};
        };
        horizontal(towards(F), center);
        horizontal(center, towards(P2));
        A = center;
    }
    const int n = c.ChildCount();
    if (n == 0) return;
    const engine::Vec3 B{A.x, A.y - st.parent2ChildDistance, A.z};
    vertical(A, B);
    const float W = shape.childrenLine;
    const float xL = B.x - W / 2, xR = xL + W;
    std::vector<float>& xs = childXs_;
    xs.resize(n);
    float x = n == 1 ? B.x : xL;
    for (int k = 0; k < n; ++k) {
        // The last child is pinned to the right end, and the ones between are stepped from the
        // child before. With the row from -5 to 5, a child distance of 3 and a gap of 1, three
        // children stand at -5, -1 and 5.
        if (k > 0) x = k == n - 1 ? xR : x + shape.gaps[k] + st.child2ChildDistance;
        xs[k] = x;
    }
    // The anchor child goes back to the place its couple gave it, which may lie outside the
    // measured row; the row line is then stretched to reach it.
    if (c.anchorChild >= 0 && c.anchorChild < n) xs[c.anchorChild] = c.anchorChildX;
    float rowLeft = xL, rowRight = B.x + W / 2;
    if (c.anchorChild >= 0 && c.anchorChild < n) {
        rowLeft = std::min(rowLeft, xs[c.anchorChild]);
        rowRight = std::max(rowRight, xs[c.anchorChild]);
    }
    // Shifts come on top of the places found so far. The list may be shorter than the children,
    // and those without an entry do not move.
    if (!c.childShifts.empty())
        for (int k = 0; k < n && k < static_cast<int>(c.childShifts.size()); ++k) {
            xs[k] += c.childShifts[k];
            rowLeft = std::min(rowLeft, xs[k]);
            rowRight = std::max(rowRight, xs[k]);
        }
    if (n >= 2) horizontal({rowLeft, B.y, B.z}, {rowRight, B.y, B.z});
    const float y = B.y - st.childLineHeight;
    for (int k = 0; k < n; ++k) {
        x = xs[k];
        const int slot = c.children[k];
        slotPositions_[slot] = {x, y, B.z};
        // The line ends a little above the child's point and reaches up to the children's row.
        vertical({x, y + o, B.z}, {x, y + st.childLineHeight, B.z});
        if (PersonLinker* node = NodeOfSlotIndex(slot)) {
            node->childLineFamily = index;
            // This is the index of the line pushed just above. RepositionPersonsWithNoSpouses uses
            // it to move the line together with the child.
            node->childLineIndex = static_cast<int>(c.lines.size()) - 1;
        }
    }
}

// Returns the room needed before child k beyond the usual child distance: g1 for the family of the
// child before, g2 for the child's own. Example with a parent distance of 4, k 1 and a previous
// child with one spouse: a left family of width 10 with Right 5 gives g1 = 5 - 2 = 3, and a
// current child without spouses adds 0.
float FamilyTreeLayout::MiddleChildGap(int index, int k) {
    const float P = settings_.parent2ParentDistance;
    const FamilyLinker& c = familyLinkers_[index];
    PersonLinker* current = NodeOfSlotIndex(c.children[k]);
    if (!current) {
        engine::Log::Error(kTag, fmt::format("No layout node for child '{}' of family '{}'; it stands next to the child before it",
                                             SlotId(c.children[k]), c.id));
        return 0;
    }
    PersonLinker* previous = NodeOfSlotIndex(c.children[k - 1]);
    float g1 = 0, g2 = 0;
    if (previous) {
        const int spouses = previous->SpouseCount();
        // The first child with one spouse is measured through its left family, later ones through
        // their right family. A narrow family there costs nothing, while for a later child it
        // still reserves the full parent distance.
        if (spouses == 1 && k == 1) {
            const FamilyLinker* E = previous->LeftFamily();
            g1 = E && P < Width(E) ? Right(E) - P / 2 : 0;
        } else if (spouses == 1) {
            const FamilyLinker* E = previous->RightFamily();
            g1 = !E ? 0 : P < Width(E) ? Right(E) : P;
        } else if (spouses >= 2) {
            const FamilyLinker* E = previous->RightFamily();
            g1 = !E ? 0 : P <= Width(E) ? Right(E) + P / 2 : P;
        }
    }
    const int spouses = current->SpouseCount();
    if (spouses == 1) {
        const FamilyLinker* E = current->RightFamily();
        g2 = E && P <= Width(E) ? Left(E) - P / 2 : 0;
    } else if (spouses >= 2) {
        const FamilyLinker* E = current->LeftFamily();
        g2 = E && P <= Width(E) ? Left(E) + P / 2 : 0;
    }
    return g1 + g2;
}

// ---- space removal

void FamilyTreeLayout::ManageUselessSpacesInTreeLines() {
    for (int e = static_cast<int>(_familyLinkersByGeneration.size()) - 1; e >= 0; --e)
        for (auto* f : _familyLinkersByGeneration[e].familyLinkers)
            if (f->linkingFamilyIsFound) RemoveUselessSpace(*f);
    RepositionSpouseLineToCenter();
    DrawFamilies();
    SeparateOverlappingSubtrees();
    RepositionPersonsWithNoSpouses();
}

void FamilyTreeLayout::RemoveUselessSpaceInTreeLines(const FamilyLinker& family) { RemoveUselessSpace(*Mutable(&family)); }

// Narrows the children line by the distance between sibling subtrees that exceeds the parent
// distance P. With P 4 and two children whose subtrees are 7 apart, the line loses 3; at a
// distance of 3 it gains 1.
void FamilyTreeLayout::RemoveUselessSpace(FamilyLinker& family) {
    const float P = settings_.parent2ParentDistance;
    engine::Log::Info(kTag, family.id);
    const int n = family.ChildCount();
    if (n >= 2) {
        std::vector<PersonLinker*> placed{Child(family, 0)};
        float total = 0;
        for (int i = 1; i < n; ++i) {
            PersonLinker* c = Child(family, i);
            PersonLinker* previous = Child(family, i - 1);
            if (!c || !previous) {
                placed.push_back(c);
                continue;
            }
            float d = GetSmallestDistance(previous, c);
            bool counts = true;
            // The child is measured against all earlier siblings, since a wide subtree further
            // left may reach closer than the neighbour's. In that case the step is left out of the
            // total. The neighbour is in the list as well, but its equal distance fails the strict
            // comparison.
            for (PersonLinker* p : placed) {
                if (!p) continue;
                float v = GetSmallestDistance(p, c);
                if (v < d) {
                    d = v;
                    counts = false;
                }
            }
            if (n >= 3 && i != n - 1) {
                // A middle child without spouses is moved by itself and leaves the line's length
                // alone. Its new place counts when the next sibling is measured.
                if (c->SpouseCount() == 0) {
                    engine::Vec3& at = slotPositions_[c->personSlot];
                    at = {at.x - (d - P), at.y, at.z};
                    placed.push_back(c);
                    continue;
                }
                if (const FamilyLinker* inner = c->SpouseCount() >= 2 ? c->LeftFamily() : c->RightFamily()) {
                    // For a middle child with a family the excess is taken from that family's left
                    // reach. Drawing the parent family at once lets the next sibling be measured
                    // from updated places.
                    Mutable(inner)->Distance.leftEdge2Center -= std::fabs(d) - P;
                    GenerateFamily(family.index);
                }
            }
            if (counts) total += d - P;
            placed.push_back(c);
        }
        family.Distance.childrenLine -= total;
    }
    // All families are drawn, not just this one, because the families of its children hang from
    // places that have changed.
    DrawFamilies();
}

// Sets the centre widths of each child's couples and draws nothing; the widths take effect when
// the shapes are measured for the next draw. A child without a centre side gets half the parent
// distance on both sides.
void FamilyTreeLayout::RepositionSpouseLineToCenter() {
    const float P = settings_.parent2ParentDistance;
    for (int e = static_cast<int>(_familyLinkersByGeneration.size()) - 1; e >= 0; --e)
        for (auto* f : _familyLinkersByGeneration[e].familyLinkers) {
            const int n = f->ChildCount();
            for (int i = 0; i < n; ++i) {
                PersonLinker* c = Child(*f, i);
                if (!c) continue;
                if (CentreSide side = CentreSideOf(n, i, *c); side == CentreSide::None)
                    c->spouseLevel.rightFamilyCenterWidth = c->spouseLevel.leftFamilyCenterWidth = P / 2;
                else
                    ManageSideSpouse(c, false, side == CentreSide::Left);
            }
        }
}

// For a person with two families, pulls one centre closer when the last child on the left and the
// first on the right stand further apart than P. With P 4, a distance of 6 and a width of 8, the
// width becomes 6. If either family has no children, the width stays.
void FamilyTreeLayout::ManageSideSpouse(PersonLinker* p, bool recursive, bool left) {
    const float P = settings_.parent2ParentDistance;
    if (!p) return;
    const FamilyLinker* LF = p->LeftFamily();
    const FamilyLinker* RF = p->RightFamily();
    if (Children(LF) == 0 || Children(RF) == 0) return;
    const float d = GetSmallestDistance(Child(*LF, LF->ChildCount() - 1), Child(*RF, 0));
    float& width = left ? p->spouseLevel.leftFamilyCenterWidth : p->spouseLevel.rightFamilyCenterWidth;
    if (d > P) {
        width = width - d + P;
        return;
    }
    engine::Log::Error(kTag, fmt::format("{} {}", p->id, d));
    if (recursive) return;
    // When there is nothing to take away, the width is set from the reach of both families
    // instead. The flag on the call below ends the recursion after one more round.
    width = Right(LF) + P + Left(RF) - P / 2;
    ManageSideSpouse(p, true, left);
}

// Moves middle children without spouses next to the last person in the row of the sibling before
// them. First and last children stay, as they hold the ends of the row. With P 4, Q 3, that person
// at x 0 and the child at 9, the child moves to 3.
void FamilyTreeLayout::RepositionPersonsWithNoSpouses() {
    const float P = settings_.parent2ParentDistance, Q = settings_.person2personDistance;
    for (auto& f : familyLinkers_) {
        const int n = f.ChildCount();
        if (n < 2 || !f.linkingFamilyIsFound) continue;
        float total = 0;
        for (int i = 1; i < n; ++i) {
            PersonLinker* previous = Child(f, i - 1);
            PersonLinker* c = Child(f, i);
            if (!previous || !c) continue;
            const float e = GetClosestEdgeDistance(previous, c);
            if (n < 3 || i == n - 1 || c->SpouseCount() > 0) continue;
            const PersonLinker* R = GetEdgeId(previous, true);
            const engine::Vec3 r = slotPositions_[R->personSlot];
            const float d = engine::Vec3::Distance(r, slotPositions_[c->personSlot]);
            const float gap = d > P ? d : 0;
            // One reason is enough to move: the child's own distance, the gaps summed up so far,
            // or the distance between the two subtrees' edges. The target must also be free of
            // other persons.
            if ((d > P || std::fabs(total) > P || e > P) && SpotIsFree({r.x + Q, r.y, r.z}, c->personSlot)) {
                slotPositions_[c->personSlot] = {r.x + Q, r.y, r.z};
                if (c->childLineFamily >= 0 && c->childLineIndex >= 0) {
                    auto& lines = familyLinkers_[c->childLineFamily].lines;
                    if (c->childLineIndex < static_cast<int>(lines.size())) lines[c->childLineIndex].center.x = r.x + Q;
                }
            }
            // The gap was measured before the move, so a child that has been moved still adds its
            // old distance for the siblings after it.
            total += gap;
        }
    }
}

// Walks outwards from the root, row neighbours first and then children, and lists each slot once.
// Spouses refer back to each other, so without the collected marks the walk would not end.
// Children are followed through left families only; a spouse on the right is queued and brings in
// its own left family.
std::vector<int> FamilyTreeLayout::CollectFamilyPersonSlots(const PersonLinker* root) const {
    std::vector<int> slots;
    std::vector<bool> collected(slotIds_.size(), false);
    std::deque<const PersonLinker*> queue{root};
    while (!queue.empty()) {
        const PersonLinker* p = queue.front();
        queue.pop_front();
        if (!p || collected[p->personSlot]) continue;
        collected[p->personSlot] = true;
        slots.push_back(p->personSlot);
        const auto& s = p->spouseLevel;
        if (s.rightSideSpouseId >= 0) queue.push_back(NodeOfSlotIndex(s.rightSideSpouseId));
        if (s.leftSideSpouseId >= 0) queue.push_back(NodeOfSlotIndex(s.leftSideSpouseId));
        if (const FamilyLinker* lf = p->LeftFamily())
            for (int child : lf->children) queue.push_back(NodeOfSlotIndex(child));
    }
    return slots;
}

// Groups the subtree by the whole part of y, rounded down: 3.2 and 3.9 share a row, 4.0 starts
// another. Rows keep the order in which they are met, so the root's row is the first.
std::vector<std::vector<int>> FamilyTreeLayout::Rows(const PersonLinker* root) const {
    std::vector<std::vector<int>> rows;
    std::vector<int> keys;
    for (int slot : CollectFamilyPersonSlots(root)) {
        const int key = static_cast<int>(std::floor(slotPositions_[slot].y));
        auto it = std::find(keys.begin(), keys.end(), key);
        if (it == keys.end()) {
            keys.push_back(key);
            rows.push_back({slot});
        } else {
            rows[it - keys.begin()].push_back(slot);
        }
    }
    return rows;
}

// Pairs the rows of both subtrees by index and returns the smallest distance found. Rows that only
// the deeper subtree has are ignored. Example on one height: with the left row at x 0 and 4 and
// the right row at 9 and 12, the facing sides are 5 apart and the outer edges 12.
float FamilyTreeLayout::FloorRowDistance(const PersonLinker* leftPerson, const PersonLinker* rightPerson, bool outerEdges) const {
    if (!leftPerson || !rightPerson) return 0;
    // The extreme of a row: towards the other subtree (or away from it for the outer edges).
    auto extreme = [&](const std::vector<int>& row, bool smallest) {
        int best = row[0];
        for (int slot : row) {
            float x = slotPositions_[slot].x, bx = slotPositions_[best].x;
            if (smallest ? x <= bx : x > bx) best = slot;
        }
        return best;
    };
    const auto leftRows = Rows(leftPerson), rightRows = Rows(rightPerson);
    float smallest = std::numeric_limits<float>::max();
    const size_t pairs = std::min(leftRows.size(), rightRows.size());
    for (size_t i = 0; i < pairs; ++i) {
        const int l = extreme(leftRows[i], outerEdges), r = extreme(rightRows[i], !outerEdges);
        // This is a length without a sign, and a difference in height between the two persons
        // counts as well.
        const float d = engine::Vec3::Distance(slotPositions_[l], slotPositions_[r]);
        engine::Log::Info(kTag, fmt::format("->  L:{}  {} R:{} ", slotIds_[l], d, slotIds_[r]));
        smallest = std::min(smallest, d);
    }
    return pairs == 0 ? 0 : smallest;
}

float FamilyTreeLayout::GetSmallestDistance(const PersonLinker* leftPerson, const PersonLinker* rightPerson) const {
    return FloorRowDistance(leftPerson, rightPerson, false);
}

float FamilyTreeLayout::GetSmallestDistanceSpouses(const PersonLinker* leftPerson, const PersonLinker* rightPerson) const {
    return FloorRowDistance(leftPerson, rightPerson, true);
}

// Follows only the right edge of the first subtree and the left edge of the second, level by
// level, down to the end of the shorter one. Unlike FloorRowDistance it does not look at the
// persons in between.
float FamilyTreeLayout::GetClosestEdgeDistance(const PersonLinker* person1, const PersonLinker* person2) const {
    if (!person1 || !person2) return 0;
    const auto rightmost = CalculateEdge(person1, true), leftmost = CalculateEdge(person2, false);
    const size_t count = std::min(rightmost.size(), leftmost.size());
    if (count == 0) return 0;
    float smallest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < count; ++i)
        smallest = std::min(smallest, engine::Vec3::Distance(slotPositions_[leftmost[i]->personSlot], slotPositions_[rightmost[i]->personSlot]));
    engine::Log::Info(kTag, fmt::format("new dist {}", smallest));
    return smallest;
}

// Each step goes down to the outermost child and then along its spouses to the outermost person.
// The size limit ends the walk if the links should form a loop.
std::vector<const PersonLinker*> FamilyTreeLayout::CalculateEdge(const PersonLinker* person, bool right) const {
    std::vector<const PersonLinker*> edge{GetEdgeId(person, right)};
    while (edge.size() <= _personLinkers.size() && HasChildren(edge.back(), right)) {
        const PersonLinker* next = GetEdgeId(GetChild(edge.back(), right), right);
        if (!next) break;
        edge.push_back(next);
    }
    return edge;
}

// Follows spouse links to one side until there are none; a person with no spouse there is its own
// edge. The step limit serves the same purpose as in CalculateEdge.
const PersonLinker* FamilyTreeLayout::GetEdgeId(const PersonLinker* person, bool right) const {
    if (!person) return person;
    const PersonLinker* current = person;
    for (size_t steps = 0; steps < _personLinkers.size(); ++steps) {
        const int next = right ? current->spouseLevel.rightSideSpouseId : current->spouseLevel.leftSideSpouseId;
        const PersonLinker* n = next < 0 ? nullptr : NodeOfSlotIndex(next);
        if (!n) break;
        current = n;
    }
    return current;
}

// Going right uses the left family: the edge person has no spouse further right, so the children
// to follow belong to the couple on its left. Going left mirrors this.
const PersonLinker* FamilyTreeLayout::GetChild(const PersonLinker* person, bool right) const {
    if (!person) return nullptr;
    const FamilyLinker* f = right ? person->LeftFamily() : person->RightFamily();
    if (Children(f) == 0) return nullptr;
    return Child(*f, right ? f->ChildCount() - 1 : 0);
}

// Must pick the family by the same rule as GetChild, or CalculateEdge would stop too early or step
// to a missing child.
bool FamilyTreeLayout::HasChildren(const PersonLinker* person, bool right) const {
    if (!person) return false;
    return Children(right ? person->LeftFamily() : person->RightFamily()) > 0;
}

}  // namespace kinloom
