// Mends of the measured picture where cards would stand over each other: families met only through a child
// are moved sideways to where the fewest overlap, and facing subtrees are pushed a spouse gap apart.
#include "level/layout/FamilyTreeLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>

#include "engine/Log.h"
#include "level/layout/LayoutParts.h"

namespace kinloom {

using namespace layout;

// ---- overlaps

int FamilyTreeLayout::CountOverlappingSlots() const {
    std::vector<std::pair<long, float>> slots;
    slots.reserve(slotPositions_.size());
    for (const auto& p : slotPositions_) slots.emplace_back(RowKey(p.y), p.x);
    std::sort(slots.begin(), slots.end());
    int count = 0;
    for (size_t i = 0; i < slots.size(); ++i)
        for (size_t j = i + 1; j < slots.size() && slots[j].first == slots[i].first; ++j) {
            if (slots[j].second - slots[i].second >= settings_.slotWidth) break;
            ++count;
        }
    return count;
}

bool FamilyTreeLayout::SpotIsFree(engine::Vec3 at, int exceptSlot) const {
    for (size_t i = 0; i < slotPositions_.size(); ++i)
        if (static_cast<int>(i) != exceptSlot && RowKey(slotPositions_[i].y) == RowKey(at.y) &&
            std::fabs(slotPositions_[i].x - at.x) < settings_.slotWidth)
            return false;
    return true;
}

void FamilyTreeLayout::CollectBlock(int slot, std::vector<char>& inBlock, std::vector<int>& block) const {
    std::vector<int>& stack = blockStack_;
    stack.assign(1, slot);
    while (!stack.empty()) {
        const int s = stack.back();
        stack.pop_back();
        if (s < 0 || inBlock[s]) continue;
        inBlock[s] = 1;
        block.push_back(s);
        for (int f : parentFamilies_[s]) {
            const FamilyLinker& c = familyLinkers_[f];
            stack.push_back(c.fixSlot);
            stack.push_back(c.dynamicSlot);
            stack.insert(stack.end(), c.children.begin(), c.children.end());
        }
    }
}

template <class Sides>
float FamilyTreeLayout::RowGap(const std::vector<int>& slots, Sides sides) const {
    constexpr float kNone = std::numeric_limits<float>::infinity();
    std::vector<GapRow>& rows = rowScratch_;
    rows.clear();
    for (int i : slots) {
        const auto [left, right] = sides(i);
        if (left && right) return kNone;
        if (!left && !right) continue;
        const long key = RowKey(slotPositions_[i].y);
        auto it = std::find_if(rows.begin(), rows.end(), [&](const GapRow& r) { return r.key == key; });
        if (it == rows.end()) it = rows.insert(rows.end(), {key, -kNone, kNone});
        const float x = slotPositions_[i].x;
        if (left) it->leftEdge = std::max(it->leftEdge, x);
        if (right) it->rightEdge = std::min(it->rightEdge, x);
    }
    float gap = kNone;
    for (const GapRow& r : rows)
        if (r.leftEdge > -kNone && r.rightEdge < kNone) gap = std::min(gap, r.rightEdge - r.leftEdge);
    return gap;
}

bool FamilyTreeLayout::SeparateChildren(int index) {
    FamilyLinker& c = familyLinkers_[index];
    const int n = c.ChildCount();
    if (n < 2) return false;
    const float P = settings_.parent2ParentDistance;
    // The blocks hang on the tree's families alone, not on positions: found once. A slot in the blocks of
    // children k..m is on both sides of every split between them.
    // Scratch of the tree's size, left clean for the next family: only the slots met are written.
    std::vector<int>& firstOwner = firstOwner_;
    std::vector<int>& lastOwner = lastOwner_;
    std::vector<char>& inBlock = leftSide_;
    firstOwner.resize(slotIds_.size(), std::numeric_limits<int>::max());
    lastOwner.resize(slotIds_.size(), -1);
    inBlock.resize(slotIds_.size(), 0);
    std::vector<int> members, block;
    for (int k = 0; k < n; ++k) {
        block.clear();
        CollectBlock(c.children[k], inBlock, block);
        for (int s : block) {
            inBlock[s] = 0;
            if (lastOwner[s] < 0) members.push_back(s);
            firstOwner[s] = std::min(firstOwner[s], k);
            lastOwner[s] = k;
        }
    }
    // In slot order, as a walk over every slot would meet them.
    std::sort(members.begin(), members.end());
    bool moved = false;
    for (int i = 1; i < n; ++i)
        // A pushed pair is measured again: the push may bring in a row that was not facing before.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const float gap = RowGap(members, [&](int s) { return std::pair{firstOwner[s] < i, lastOwner[s] >= i}; });
            if (!(gap < settings_.slotWidth)) break;
            // Half to each side keeps the row under its parents.
            c.childShifts.resize(n, 0.f);
            for (int k = 0; k < n; ++k) c.childShifts[k] += (k < i ? -0.5f : 0.5f) * (P - gap);
            c.drawing.valid = false;
            DrawFamilies();
            moved = true;
        }
    for (int s : members) {
        firstOwner[s] = std::numeric_limits<int>::max();
        lastOwner[s] = -1;
    }
    return moved;
}

bool FamilyTreeLayout::SeparateSpouseFamilies(PersonLinker& person) {
    FamilyLinker* LF = Mutable(person.LeftFamily());
    const FamilyLinker* RF = person.RightFamily();
    if (!LF || !RF || LF == RF || Children(LF) == 0 || Children(RF) == 0 || LF->parents.size() < 2 || RF->parents.size() < 2)
        return false;
    const float P = settings_.parent2ParentDistance;
    auto partner = [&](const FamilyLinker& f) { return f.parents[0] == person.personSlot ? f.parents[1] : f.parents[0]; };
    // Each side is its spouse with all that hangs from it, the person itself left out; the sides hang on
    // the tree's families alone. The scratch is left clean for the next person.
    std::vector<char>& left = leftSide_;
    std::vector<char>& right = rightSide_;
    left.resize(slotIds_.size(), 0);
    right.resize(slotIds_.size(), 0);
    std::vector<int> block;
    left[person.personSlot] = right[person.personSlot] = 1;
    CollectBlock(partner(*LF), left, block);
    CollectBlock(partner(*RF), right, block);
    left[person.personSlot] = right[person.personSlot] = 0;
    std::sort(block.begin(), block.end());
    block.erase(std::unique(block.begin(), block.end()), block.end());
    bool moved = false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const float gap = RowGap(block, [&](int s) { return std::pair<bool, bool>{left[s], right[s]}; });
        if (!(gap < settings_.slotWidth)) break;
        // The left family's side of the person grows: its centre and spouse move away, or the person does.
        auto& shifts = LF->parentShifts;
        auto it = std::find_if(shifts.begin(), shifts.end(), [&](const auto& s) { return s.first == person.personSlot; });
        if (it == shifts.end()) it = shifts.insert(shifts.end(), {person.personSlot, 0.f});
        it->second += P - gap;
        LF->drawing.valid = LF->shape.valid = false;
        DrawFamilies();
        moved = true;
    }
    for (int s : block) left[s] = right[s] = 0;
    return moved;
}

// A move of one family's anchor moves the slots it places and, from there, every family drawn from a moving
// slot. A family that places a moving slot is redrawn too, so that the last family to place a slot still
// places it. Everything else keeps its place whatever the move, and is neither redrawn nor counted again.
void FamilyTreeLayout::FamiliesMovedWith(int index, std::vector<int>& families, std::vector<char>& moving) const {
    moving.assign(slotIds_.size(), 0);
    std::vector<char> joined(familyLinkers_.size(), 0);
    auto join = [&](int f) {
        const FamilyLinker& g = familyLinkers_[f];
        joined[f] = 1;
        if (g.anchorChild >= 0) moving[g.fixSlot] = 1;
        if (g.dynamicSlot >= 0) moving[g.dynamicSlot] = 1;
        for (int slot : g.children) moving[slot] = 1;
    };
    join(index);
    // The child the family stands on keeps its place when drawing it again puts it back where it stands,
    // and no other family draws its line.
    const FamilyLinker& c = familyLinkers_[index];
    if (c.anchorChild >= 0 && c.childShifts.empty()) {
        const int child = c.children[c.anchorChild];
        const float y = slotPositions_[child].y, up = settings_.parent2ChildDistance + settings_.childLineHeight;
        bool onlyHere = true;
        for (size_t drawn : drawnFamiliesOfSlot_[child]) {
            const auto& children = familyLinkers_[generatedFamilies[drawn]].children;
            onlyHere &= generatedFamilies[drawn] == index || std::find(children.begin(), children.end(), child) == children.end();
        }
        if (onlyHere && SameBits(y + up - settings_.parent2ChildDistance - settings_.childLineHeight, y)) moving[child] = 0;
    }
    // Until nothing joins: a family drawn before the moved one sees the move at the next drawing.
    for (bool grew = true; grew;) {
        grew = false;
        for (int f : executionOrderList) {
            if (joined[f]) continue;
            const FamilyLinker& g = familyLinkers_[f];
            bool touches = moving[g.fixSlot] || (g.dynamicSlot >= 0 && moving[g.dynamicSlot]);
            for (size_t k = 0; !touches && k < g.children.size(); ++k) touches = moving[g.children[k]];
            if (touches) {
                join(f);
                grew = true;
            }
        }
    }
    families.clear();
    for (int f : executionOrderList)
        if (joined[f]) families.push_back(f);
}

namespace {

// Counts the pairs of slots of one row closer than `width`: as CountOverlappingSlots, for the slots that move
// with one family against those that stay, whose rows are sorted once. The search calls it up to forty times
// per family, so a row is found among the few rows and searched on its own xs.
class OverlapCounter {
public:
    OverlapCounter(const std::vector<engine::Vec3>& positions, const std::vector<char>& moving, float width)
        : positions_(positions), width_(width) {
        std::vector<std::pair<long, float>> still;
        for (size_t i = 0; i < positions.size(); ++i) {
            if (moving[i])
                moving_.push_back(static_cast<int>(i));
            else
                still.emplace_back(RowKey(positions[i].y), positions[i].x);
        }
        std::sort(still.begin(), still.end());
        stillPairs_ = Pairs(still);
        stillXs_.reserve(still.size());
        for (size_t i = 0; i < still.size(); ++i) {
            if (i == 0 || still[i].first != still[i - 1].first) rows_.push_back({still[i].first, i, i});
            stillXs_.push_back(still[i].second);
            rows_.back().end = i + 1;
        }
        placed_.resize(moving_.size());
        order_.resize(moving_.size());
        for (size_t m = 0; m < order_.size(); ++m) order_[m] = static_cast<int>(m);
    }

    // The pairs among the slots that stay: no move of the family counts fewer.
    int StillPairs() const { return stillPairs_; }

    // The count, or some number not below `bound` once the count reaches it.
    int Count(int bound = std::numeric_limits<int>::max()) {
        int count = stillPairs_;
        for (size_t m = 0; m < moving_.size(); ++m) {
            const engine::Vec3& at = positions_[moving_[m]];
            Placed& placed = placed_[m];
            // A redraw moves slots sideways: the row is found again only when y changed.
            if (!SameBits(placed.y, at.y)) {
                placed.y = at.y;
                placed.row = RowKey(at.y);
                placed.still = FindRow(placed.row);
            }
            placed.x = at.x;
            const Row* r = placed.still;
            if (!r) continue;
            // Within the row, the slots closer than the width on either side: each side is one run.
            const float x = at.x;
            const float* begin = stillXs_.data() + r->begin;
            const float* end = stillXs_.data() + r->end;
            const float* split = std::lower_bound(begin, end, x);
            const float* left = std::partition_point(begin, split, [&](float s) { return !(x - s < width_); });
            const float* right = std::partition_point(split, end, [&](float s) { return s - x < width_; });
            count += static_cast<int>(right - left);
            if (count >= bound) return count;
        }
        // The moving slots keep their order from one offset to the next, nearly: an insertion sort of the
        // last order is close to linear.
        for (size_t i = 1; i < order_.size(); ++i) {
            const int m = order_[i];
            size_t j = i;
            for (; j > 0 && Before(m, order_[j - 1]); --j) order_[j] = order_[j - 1];
            order_[j] = m;
        }
        for (size_t i = 0; i < order_.size(); ++i)
            for (size_t j = i + 1; j < order_.size(); ++j) {
                const Placed &a = placed_[order_[i]], &b = placed_[order_[j]];
                if (b.row != a.row || b.x - a.x >= width_) break;
                ++count;
            }
        return count;
    }

private:
    struct Row {
        long key;
        size_t begin, end;
    };

    struct Placed {
        float y = std::numeric_limits<float>::quiet_NaN();
        float x = 0;
        long row = 0;
        const Row* still = nullptr;
    };

    bool Before(int a, int b) const {
        const Placed &p = placed_[a], &q = placed_[b];
        return p.row < q.row || (p.row == q.row && p.x < q.x);
    }

    const Row* FindRow(long key) const {
        for (const Row& r : rows_)
            if (r.key == key) return &r;
        return nullptr;
    }

    int Pairs(const std::vector<std::pair<long, float>>& sorted) const {
        int count = 0;
        for (size_t i = 0; i < sorted.size(); ++i)
            for (size_t j = i + 1; j < sorted.size() && sorted[j].first == sorted[i].first; ++j) {
                if (sorted[j].second - sorted[i].second >= width_) break;
                ++count;
            }
        return count;
    }

    const std::vector<engine::Vec3>& positions_;
    float width_;
    std::vector<int> moving_;
    std::vector<Row> rows_;
    std::vector<float> stillXs_;
    std::vector<Placed> placed_;
    std::vector<int> order_;
    int stillPairs_ = 0;
};


// The overlap counts at every offset of the search, from two drawings. When every family that moves is drawn
// after the moved one, each moving slot either keeps its place or slides one spouse gap per offset, so the
// count at an offset is the count at the first plus the meetings of sliding slots with the slots that keep
// their place. A meeting within rounding of the width cannot be told from its neighbour offsets: such
// offsets are marked unsure, to be drawn and counted. Empty when the slots do not move that way.
class SlideCounts {
public:
    struct Result {
        std::vector<int> counts;  // per offset 1..steps, at index offset - 1
        std::vector<char> unsure;
        // Per moving slot: where it stood at the first offset and whether it slides; the rounding allowed.
        std::vector<engine::Vec3> first;
        std::vector<char> slides;
        double slide = 0, eps = 0;

        // Whether a drawing at `offset` put every moving slot where the slide says, within half the rounding
        // the counts allow for.
        bool Predicts(const std::vector<engine::Vec3>& positions, const std::vector<int>& movingSlots, int offset) const {
            for (size_t m = 0; m < movingSlots.size(); ++m) {
                const engine::Vec3& at = positions[movingSlots[m]];
                const double x = first[m].x + (slides[m] ? (offset - 1) * slide : 0.0);
                if (!SameBits(at.y, first[m].y) || !(std::fabs(at.x - x) < eps / 2)) return false;
            }
            return true;
        }
    };

    // `first` and `second` are the moving slots' positions at offsets 1 and 2, counted `firstCount`
    // and `secondCount`; `slide` is the move of the anchor from one offset to the next.
    static std::optional<Result> Of(const std::vector<engine::Vec3>& positions, const std::vector<char>& moving,
                                    const std::vector<int>& movingSlots, const std::vector<engine::Vec3>& first,
                                    const std::vector<engine::Vec3>& second, int firstCount, int secondCount,
                                    float slide, float width, int steps) {
        // A drawn x is a chain of a few dozen float sums from the anchor: its rounding stays within a hundred
        // half-ulps of the largest coordinate, for each of the pair, far below any gap the drawing makes.
        float largest = 1;
        for (const auto& p : positions) largest = std::max(largest, std::fabs(p.x));
        for (const auto& p : second) largest = std::max(largest, std::fabs(p.x));
        const double kEps = 128.0 * std::numeric_limits<float>::epsilon() * (largest + std::fabs(slide) * steps);
        Result result;
        result.first = first;
        result.slides.assign(first.size(), 0);
        result.slide = slide;
        result.eps = kEps;
        std::vector<std::pair<long, float>> still, sliding;
        for (size_t i = 0; i < positions.size(); ++i)
            if (!moving[i]) still.emplace_back(RowKey(positions[i].y), positions[i].x);
        for (size_t m = 0; m < movingSlots.size(); ++m) {
            if (!SameBits(first[m].y, second[m].y)) return std::nullopt;
            const long row = RowKey(first[m].y);
            if (SameBits(first[m].x, second[m].x))
                still.emplace_back(row, first[m].x);
            else if (std::fabs(static_cast<double>(second[m].x) - first[m].x - slide) < kEps / 2) {
                sliding.emplace_back(row, first[m].x);
                result.slides[m] = 1;
            }
            else
                return std::nullopt;
        }
        std::sort(still.begin(), still.end());
        std::sort(sliding.begin(), sliding.end());
        const double w = width;
        // Sliding slots keep their distances: a pair near the width could count either way at any offset.
        for (size_t i = 0; i < sliding.size(); ++i)
            for (size_t j = i + 1; j < sliding.size() && sliding[j].first == sliding[i].first; ++j) {
                const double d = static_cast<double>(sliding[j].second) - sliding[i].second;
                if (d >= w + kEps) break;
                if (std::fabs(d - w) < kEps) return std::nullopt;
            }
        result.counts.assign(steps, 0);
        result.unsure.assign(steps, 0);
        std::vector<int> meetings(steps, 0);
        const double step = slide;
        const double reach = std::fabs(step) * (steps - 1) + w + kEps;
        int firstMeetings = 0;
        auto rowBegin = still.begin();
        for (const auto& [row, x] : sliding) {
            rowBegin = std::lower_bound(rowBegin, still.end(), std::pair<long, float>{row, -std::numeric_limits<float>::infinity()});
            const float from = step > 0 ? x - static_cast<float>(w + kEps) : x - static_cast<float>(reach);
            const float to = step > 0 ? x + static_cast<float>(reach) : x + static_cast<float>(w + kEps);
            for (auto it = std::lower_bound(rowBegin, still.end(), std::pair<long, float>{row, from});
                 it != still.end() && it->first == row && it->second <= to; ++it) {
                // As the count compares them, at the first offset.
                if (std::fabs(x - it->second) < width) ++firstMeetings;
                // Offset k puts the slot (k - 1) slides from where it stood first.
                const double d = static_cast<double>(it->second) - x;
                double lo = (d - w) / step, hi = (d + w) / step;
                if (lo > hi) std::swap(lo, hi);
                const double e = kEps / std::fabs(step);
                for (int k = std::max(2, static_cast<int>(std::floor(lo - e)) + 2); k <= steps && k - 1 <= hi + e; ++k) {
                    const double j = k - 1;
                    if (j > lo + e && j < hi - e)
                        ++meetings[k - 1];
                    else
                        result.unsure[k - 1] = 1;
                }
            }
        }
        result.counts[0] = firstCount;
        for (int k = 2; k <= steps; ++k) result.counts[k - 1] = firstCount - firstMeetings + meetings[k - 1];
        // The second drawing was counted: a slide that does not give its count is not one.
        if (steps >= 2 && !result.unsure[1] && result.counts[1] != secondCount) return std::nullopt;
        return result;
    }
};

}  // namespace

void FamilyTreeLayout::PlaceFamiliesReachedThroughAChild() {
    const float P = settings_.parent2ParentDistance;
    ReplayDrawings replay(*this);
    std::vector<int> families, movingSlots;
    std::vector<char> moving;
    std::vector<engine::Vec3> firstPositions, secondPositions;
    // The count after the last family's search: nothing moves between two searches.
    int current = -1;
    for (int index : executionOrderList) {
        FamilyLinker& c = familyLinkers_[index];
        if (c.anchorChild < 0) continue;
        int best = current < 0 ? CountOverlappingSlots() : current;
        if (best == 0) return;
        FamiliesMovedWith(index, families, moving);
        OverlapCounter overlaps(slotPositions_, moving, settings_.slotWidth);
        auto redraw = [&] {
            c.drawing.valid = false;
            for (int f : families) GenerateFamily(f);
            assert(overlaps.Count() == CountOverlappingSlots());
        };
        // Away from the child's own couple, a spouse gap at a time, to the first place where fewer cards
        // stand over each other.
        const int child = c.children[c.anchorChild];
        float away = 1;
        if (PersonLinker* node = NodeOfSlotIndex(child))
            for (int spouse : node->spouseLevel.spouseIds)
                if (slotPositions_[spouse].x > slotPositions_[child].x) away = -1;
        float bestOffset = c.anchorOffset;
        // When every family that moves is drawn after this one, a drawing depends on the offset alone, so
        // the search may stop once no offset can count fewer.
        const bool drawnInOnePass = families.front() == index;
        constexpr int kSteps = 40;
        auto countAt = [&](int step, int bound) {
            c.anchorOffset = away * P * static_cast<float>(step);
            redraw();
            return overlaps.Count(bound);
        };
        // Two drawings tell all the counts when the moving slots keep their place or slide from one offset
        // to the next. Drawn in one pass, a drawing depends on the offset alone and the others are not made;
        // otherwise a family drawn before this one sees the last offset, so every drawing is made in turn
        // and only its count is spared, while it stands where the slide says.
        std::optional<SlideCounts::Result> slid;
        std::vector<int> drawnCounts;
        if (best > 0 && (!drawnInOnePass || best > overlaps.StillPairs())) {
            movingSlots.clear();
            for (size_t i = 0; i < moving.size(); ++i)
                if (moving[i]) movingSlots.push_back(static_cast<int>(i));
            auto positionsOfMoving = [&](std::vector<engine::Vec3>& out) {
                out.clear();
                for (int slot : movingSlots) out.push_back(slotPositions_[slot]);
            };
            drawnCounts.push_back(countAt(1, std::numeric_limits<int>::max()));
            positionsOfMoving(firstPositions);
            // A search that ends at the first offset must not have drawn the second.
            if (drawnInOnePass || drawnCounts[0] > 0) {
                drawnCounts.push_back(countAt(2, std::numeric_limits<int>::max()));
                positionsOfMoving(secondPositions);
                slid = SlideCounts::Of(slotPositions_, moving, movingSlots, firstPositions, secondPositions, drawnCounts[0],
                                       drawnCounts[1], away * P, settings_.slotWidth, kSteps);
            }
#ifndef NDEBUG
            if (slid && drawnInOnePass)
                for (int step = 1; step <= kSteps; ++step)
                    assert(slid->unsure[step - 1] || countAt(step, std::numeric_limits<int>::max()) == slid->counts[step - 1]);
#endif
        }
        for (int step = 1; step <= kSteps && best > 0; ++step) {
            if (drawnInOnePass && best <= overlaps.StillPairs()) break;
            int count;
            if (step <= static_cast<int>(drawnCounts.size())) {
                count = drawnCounts[step - 1];
            } else if (slid && drawnInOnePass) {
                count = slid->unsure[step - 1] ? countAt(step, best) : slid->counts[step - 1];
            } else if (slid) {
                c.anchorOffset = away * P * static_cast<float>(step);
                redraw();
                const bool known = !slid->unsure[step - 1] && slid->Predicts(slotPositions_, movingSlots, step);
                count = known ? slid->counts[step - 1] : overlaps.Count(best);
                assert(!known || count == overlaps.Count());
            } else {
                count = countAt(step, best);
            }
            if (count < best) {
                best = count;
                bestOffset = away * P * static_cast<float>(step);
            }
        }
        c.anchorOffset = bestOffset;
        redraw();
        current = overlaps.Count();
    }
}

void FamilyTreeLayout::SeparateOverlappingSubtrees() {
    if (CountOverlappingSlots() == 0) return;
    ReplayDrawings replay(*this);
    for (int e = static_cast<int>(_familyLinkersByGeneration.size()) - 1; e >= 0; --e) {
        const auto& families = _familyLinkersByGeneration[e].familyLinkers;
        for (auto* f : families)
            if (f->linkingFamilyIsFound) SeparateChildren(f->index);
        for (auto* f : families)
            for (int p : f->parents)
                if (PersonLinker* person = NodeOfSlotIndex(p); person && person->SpouseCount() > 0)
                    SeparateSpouseFamilies(*person);
    }
    if (const int left = CountOverlappingSlots(); left > 0)
        engine::Log::Warning(kTag, fmt::format("{} pairs of slots still stand over each other", left));
}

}  // namespace kinloom
