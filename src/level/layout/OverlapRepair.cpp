// Mends of the measured picture where cards would stand over each other: families met only through a child
// are moved sideways to where the fewest overlap, and facing subtrees are pushed a spouse gap apart.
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

void FamilyTreeLayout::CollectBlock(int slot, std::vector<bool>& block) const {
    std::vector<int> stack{slot};
    while (!stack.empty()) {
        const int s = stack.back();
        stack.pop_back();
        if (s < 0 || block[s]) continue;
        block[s] = true;
        for (int f : parentFamilies_[s]) {
            for (const auto& p : familyLinkers[f].parents) stack.push_back(SlotIndex(p));
            for (const auto& child : familyLinkers[f].children) stack.push_back(SlotIndex(child));
        }
    }
}

float FamilyTreeLayout::RowGap(const std::vector<bool>& left, const std::vector<bool>& right) const {
    constexpr float kNone = std::numeric_limits<float>::infinity();
    std::unordered_map<long, std::pair<float, float>> rows;  // row: right edge of left, left edge of right
    for (size_t i = 0; i < slotPositions_.size(); ++i) {
        if (left[i] && right[i]) return kNone;
        if (!left[i] && !right[i]) continue;
        auto [it, added] = rows.try_emplace(RowKey(slotPositions_[i].y), -kNone, kNone);
        const float x = slotPositions_[i].x;
        if (left[i]) it->second.first = std::max(it->second.first, x);
        if (right[i]) it->second.second = std::min(it->second.second, x);
    }
    float gap = kNone;
    for (const auto& [row, edges] : rows)
        if (edges.first > -kNone && edges.second < kNone) gap = std::min(gap, edges.second - edges.first);
    return gap;
}

bool FamilyTreeLayout::SeparateChildren(int index) {
    Connector& c = connectors_[index];
    const int n = static_cast<int>(c.childSlots.size());
    if (n < 2) return false;
    const float P = settings_.parent2ParentDistance;
    bool moved = false;
    for (int i = 1; i < n; ++i)
        // A pushed pair is measured again: the push may bring in a row that was not facing before.
        for (int attempt = 0; attempt < 3; ++attempt) {
            std::vector<bool> left(slotIds_.size(), false), right(slotIds_.size(), false);
            for (int k = 0; k < n; ++k) CollectBlock(SlotIndex(c.childSlots[k]), k < i ? left : right);
            const float gap = RowGap(left, right);
            if (!(gap < settings_.slotWidth)) break;
            // Half to each side keeps the row under its parents.
            c.childShifts.resize(n, 0.f);
            for (int k = 0; k < n; ++k) c.childShifts[k] += (k < i ? -0.5f : 0.5f) * (P - gap);
            c.drawing.valid = false;
            DrawFamilies();
            moved = true;
        }
    return moved;
}

bool FamilyTreeLayout::SeparateSpouseFamilies(PersonLinker& person) {
    FamilyLinker* LF = person.LeftFamily();
    FamilyLinker* RF = person.RightFamily();
    if (!LF || !RF || LF == RF || Children(LF) == 0 || Children(RF) == 0 || LF->parents.size() < 2 || RF->parents.size() < 2)
        return false;
    const float P = settings_.parent2ParentDistance;
    auto partner = [&](const FamilyLinker& f) { return SlotIndex(f.parents[0] == person.id ? f.parents[1] : f.parents[0]); };
    bool moved = false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Each side is its spouse with all that hangs from it, the person itself left out.
        std::vector<bool> left(slotIds_.size(), false), right(slotIds_.size(), false);
        left[person.personSlot] = right[person.personSlot] = true;
        CollectBlock(partner(*LF), left);
        CollectBlock(partner(*RF), right);
        left[person.personSlot] = right[person.personSlot] = false;
        const float gap = RowGap(left, right);
        if (!(gap < settings_.slotWidth)) break;
        // The left family's side of the person grows: its centre and spouse move away, or the person does.
        auto& shifts = connectors_[LF->familyConnector].parentShifts;
        auto it = std::find_if(shifts.begin(), shifts.end(), [&](const auto& s) { return s.first == person.id; });
        if (it == shifts.end()) it = shifts.insert(shifts.end(), {person.id, 0.f});
        it->second += P - gap;
        connectors_[LF->familyConnector].drawing.valid = connectors_[LF->familyConnector].shape.valid = false;
        DrawFamilies();
        moved = true;
    }
    return moved;
}

// A move of one family's anchor moves the slots it places and, from there, every family drawn from a moving
// slot. A family that places a moving slot is redrawn too, so that the last family to place a slot still
// places it. Everything else keeps its place whatever the move, and is neither redrawn nor counted again.
void FamilyTreeLayout::FamiliesMovedWith(int index, std::vector<int>& families, std::vector<char>& moving) const {
    moving.assign(slotIds_.size(), 0);
    std::vector<char> joined(connectors_.size(), 0);
    auto join = [&](int f) {
        const Connector& g = connectors_[f];
        joined[f] = 1;
        if (g.anchorChild >= 0) moving[g.fixSlot] = 1;
        if (g.dynamicSlot >= 0) moving[g.dynamicSlot] = 1;
        for (int slot : g.childSlotIndexes) moving[slot] = 1;
    };
    join(index);
    // The child the family stands on keeps its place when drawing it again puts it back where it stands,
    // and no other family draws its line.
    const Connector& c = connectors_[index];
    if (c.anchorChild >= 0 && c.childShifts.empty()) {
        const int child = c.childSlotIndexes[c.anchorChild];
        const float y = slotPositions_[child].y, up = settings_.parent2ChildDistance + settings_.childLineHeight;
        bool onlyHere = true;
        for (size_t drawn : drawnFamiliesOfSlot_[child]) {
            const auto& children = connectors_[generatedFamilies[drawn]].childSlotIndexes;
            onlyHere &= generatedFamilies[drawn] == index || std::find(children.begin(), children.end(), child) == children.end();
        }
        if (onlyHere && SameBits(y + up - settings_.parent2ChildDistance - settings_.childLineHeight, y)) moving[child] = 0;
    }
    // Until nothing joins: a family drawn before the moved one sees the move at the next drawing.
    for (bool grew = true; grew;) {
        grew = false;
        for (int f : executionOrderList) {
            if (joined[f]) continue;
            const Connector& g = connectors_[f];
            bool touches = moving[g.fixSlot] || (g.dynamicSlot >= 0 && moving[g.dynamicSlot]);
            for (size_t k = 0; !touches && k < g.childSlotIndexes.size(); ++k) touches = moving[g.childSlotIndexes[k]];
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
// with one family against those that stay, whose rows are sorted once.
class OverlapCounter {
public:
    OverlapCounter(const std::vector<engine::Vec3>& positions, const std::vector<char>& moving, float width)
        : positions_(positions), width_(width) {
        for (size_t i = 0; i < positions.size(); ++i) {
            if (moving[i])
                moving_.push_back(static_cast<int>(i));
            else
                still_.emplace_back(RowKey(positions[i].y), positions[i].x);
        }
        std::sort(still_.begin(), still_.end());
        stillPairs_ = Pairs(still_);
    }

    // The pairs among the slots that stay: no move of the family counts fewer.
    int StillPairs() const { return stillPairs_; }

    int Count() {
        buffer_.clear();
        int count = stillPairs_;
        for (int slot : moving_) {
            const engine::Vec3& at = positions_[slot];
            const long row = RowKey(at.y);
            const float x = at.x;
            // Within the row, the slots closer than the width on either side: each side is one run.
            auto rowBegin = std::lower_bound(still_.begin(), still_.end(), std::pair<long, float>{row, -std::numeric_limits<float>::infinity()});
            auto rowEnd = std::upper_bound(rowBegin, still_.end(), std::pair<long, float>{row, std::numeric_limits<float>::infinity()});
            auto split = std::lower_bound(rowBegin, rowEnd, std::pair<long, float>{row, x});
            auto left = std::partition_point(rowBegin, split, [&](const auto& s) { return !(x - s.second < width_); });
            auto right = std::partition_point(split, rowEnd, [&](const auto& s) { return s.second - x < width_; });
            count += static_cast<int>(right - left);
            buffer_.emplace_back(row, x);
        }
        std::sort(buffer_.begin(), buffer_.end());
        return count + Pairs(buffer_);
    }

private:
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
    std::vector<std::pair<long, float>> still_;
    std::vector<std::pair<long, float>> buffer_;
    int stillPairs_ = 0;
};

}  // namespace

void FamilyTreeLayout::PlaceFamiliesReachedThroughAChild() {
    const float P = settings_.parent2ParentDistance;
    ReplayDrawings replay(*this);
    std::vector<int> families;
    std::vector<char> moving;
    for (int index : executionOrderList) {
        Connector& c = connectors_[index];
        if (c.anchorChild < 0) continue;
        int best = CountOverlappingSlots();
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
        const int child = c.childSlotIndexes[c.anchorChild];
        float away = 1;
        if (PersonLinker* node = NodeOfSlotIndex(child))
            for (const auto& spouse : node->spouseLevel.spouseIds)
                if (SlotPosition(spouse).x > slotPositions_[child].x) away = -1;
        float bestOffset = c.anchorOffset;
        // When every family that moves is drawn after this one, a drawing depends on the offset alone, so
        // the search may stop once no offset can count fewer.
        const bool drawnInOnePass = families.front() == index;
        for (int step = 1; step <= 40 && best > 0; ++step) {
            if (drawnInOnePass && best <= overlaps.StillPairs()) break;
            c.anchorOffset = away * P * static_cast<float>(step);
            redraw();
            if (const int count = overlaps.Count(); count < best) {
                best = count;
                bestOffset = c.anchorOffset;
            }
        }
        c.anchorOffset = bestOffset;
        redraw();
    }
}

void FamilyTreeLayout::SeparateOverlappingSubtrees() {
    if (CountOverlappingSlots() == 0) return;
    ReplayDrawings replay(*this);
    for (int e = static_cast<int>(_familyLinkersByGeneration.size()) - 1; e >= 0; --e) {
        const auto& families = _familyLinkersByGeneration[e].familyLinkers;
        for (auto* f : families)
            if (f->linkingFamilyIsFound) SeparateChildren(f->familyConnector);
        for (auto* f : families)
            for (const auto& p : f->parents)
                if (PersonLinker* person = GetPersonLinkerById(p); person && person->SpouseCount() > 0)
                    SeparateSpouseFamilies(*person);
    }
    if (const int left = CountOverlappingSlots(); left > 0)
        engine::Log::Warning(kTag, fmt::format("{} pairs of slots still stand over each other", left));
}

}  // namespace kinloom
