// Mends of the measured picture where cards would stand over each other: families met only through a child
// are moved sideways to where the fewest overlap, and facing subtrees are pushed a spouse gap apart.
#include "level/layout/FamilyTreeLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdint>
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
    // Slots come a family at a time, so mostly on the row of the one before.
    size_t at = 0;
    for (int i : slots) {
        const auto [left, right] = sides(i);
        if (left && right) return kNone;
        if (!left && !right) continue;
        const long key = RowKey(slotPositions_[i].y);
        if (at >= rows.size() || rows[at].key != key) {
            at = static_cast<size_t>(std::find_if(rows.begin(), rows.end(), [&](const GapRow& r) { return r.key == key; }) - rows.begin());
            if (at == rows.size()) rows.push_back({key, -kNone, kNone});
        }
        GapRow& row = rows[at];
        const float x = slotPositions_[i].x;
        if (left) row.leftEdge = std::max(row.leftEdge, x);
        if (right) row.rightEdge = std::min(row.rightEdge, x);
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
    std::vector<int>& members = members_;
    std::vector<int>& block = block_;
    members.clear();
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
    // A split between children i - 1 and i has a gap only when no block reaches over it.
    std::vector<int>& spans = splitSpans_;
    spans.assign(n + 1, 0);
    for (int s : members)
        if (firstOwner[s] < lastOwner[s]) {
            ++spans[firstOwner[s] + 1];
            --spans[lastOwner[s] + 1];
        }
    for (int i = 1; i <= n; ++i) spans[i] += spans[i - 1];
    // Per row, the right edge of children 0..i-1 and the left edge of children i..n-1 at every split i: a
    // slot whose blocks end at child k is left of every split after k, one whose blocks start at k right of
    // every split up to k. Measured again after each push.
    constexpr float kNone = std::numeric_limits<float>::infinity();
    std::vector<long>& keys = gapRowKeys_;
    std::vector<float>& leftEdges = gapLeftEdges_;
    std::vector<float>& rightEdges = gapRightEdges_;
    const size_t stride = static_cast<size_t>(n) + 1;
    auto measure = [&] {
        keys.clear();
        leftEdges.clear();
        rightEdges.clear();
        // Members come a family at a time, so mostly on the row of the one before.
        size_t r = 0;
        for (int s : members) {
            const long key = RowKey(slotPositions_[s].y);
            if (r >= keys.size() || keys[r] != key) r = static_cast<size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
            if (r == keys.size()) {
                keys.push_back(key);
                leftEdges.resize(leftEdges.size() + stride, -kNone);
                rightEdges.resize(rightEdges.size() + stride, kNone);
            }
            const float x = slotPositions_[s].x;
            float& left = leftEdges[r * stride + static_cast<size_t>(lastOwner[s]) + 1];
            float& right = rightEdges[r * stride + static_cast<size_t>(firstOwner[s])];
            left = std::max(left, x);
            right = std::min(right, x);
        }
        for (size_t r = 0; r < keys.size(); ++r) {
            float* left = &leftEdges[r * stride];
            float* right = &rightEdges[r * stride];
            for (int i = 1; i <= n; ++i) left[i] = std::max(left[i], left[i - 1]);
            for (int i = n - 1; i >= 0; --i) right[i] = std::min(right[i], right[i + 1]);
        }
    };
    auto gapAt = [&](int i) {
        float gap = kNone;
        if (spans[i] > 0) return gap;
        for (size_t r = 0; r < keys.size(); ++r) {
            const float left = leftEdges[r * stride + static_cast<size_t>(i)], right = rightEdges[r * stride + static_cast<size_t>(i)];
            if (left > -kNone && right < kNone) gap = std::min(gap, right - left);
        }
        return gap;
    };
    measure();
    bool moved = false;
    for (int i = 1; i < n; ++i)
        // A pushed pair is measured again: the push may bring in a row that was not facing before.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const float gap = gapAt(i);
            if (!(gap < settings_.slotWidth)) break;
            // Half to each side keeps the row under its parents.
            c.childShifts.resize(n, 0.f);
            for (int k = 0; k < n; ++k) c.childShifts[k] += (k < i ? -0.5f : 0.5f) * (P - gap);
            RedrawAfterPush(index);
            measure();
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
    std::vector<int>& block = block_;
    block.clear();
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
        LF->shape.valid = false;
        RedrawAfterPush(LF->index);
        moved = true;
    }
    for (int s : block) left[s] = right[s] = 0;
    return moved;
}

// A move of one family's anchor moves the slots it places and, from there, every family drawn from a moving
// slot. A family that places a moving slot is redrawn too, so that the last family to place a slot still
// places it. Everything else keeps its place whatever the move, and is neither redrawn nor counted again.
// Found from the moving slots outwards, so the work is that of the families that move.
void FamilyTreeLayout::FamiliesMovedWith(int index, std::vector<int>& families, std::vector<int>& movingSlots) {
    families.clear();
    movingSlots.clear();
    std::vector<char>& moving = moving_;
    std::vector<char>& joined = joined_;
    moving.resize(slotIds_.size(), 0);
    joined.resize(familyLinkers_.size(), 0);
    auto mark = [&](int slot) {
        if (slot < 0 || moving[slot]) return;
        moving[slot] = 1;
        movingSlots.push_back(slot);
    };
    auto join = [&](int f) {
        const FamilyLinker& g = familyLinkers_[f];
        joined[f] = 1;
        families.push_back(f);
        if (g.anchorChild >= 0) mark(g.fixSlot);
        mark(g.dynamicSlot);
        for (int slot : g.children) mark(slot);
    };
    join(index);
    // The child the family stands on keeps its place when drawing it again puts it back where it stands,
    // and no other family draws its line.
    const FamilyLinker& c = familyLinkers_[index];
    if (c.anchorChild >= 0 && c.childShifts.empty()) {
        const int child = c.children[c.anchorChild];
        const float y = slotPositions_[child].y, up = settings_.parent2ChildDistance + settings_.childLineHeight;
        bool onlyHere = true;
        for (int drawn : familiesOfSlot_[child]) {
            if (!isDrawn_[drawn]) continue;
            const auto& children = familyLinkers_[drawn].children;
            onlyHere &= drawn == index || std::find(children.begin(), children.end(), child) == children.end();
        }
        if (onlyHere && SameBits(y + up - settings_.parent2ChildDistance - settings_.childLineHeight, y)) {
            moving[child] = 0;
            movingSlots.erase(std::find(movingSlots.begin(), movingSlots.end(), child));
        }
    }
    // Every drawn family with a member among the moving slots joins, and what it places moves in turn: a
    // family drawn before the moved one sees the move at the next drawing.
    for (size_t next = 0; next < movingSlots.size(); ++next)
        for (int f : familiesOfSlot_[movingSlots[next]])
            if (!joined[f] && drawingPlace_[f] >= 0) join(f);
    for (int f : families) joined[f] = 0;
    std::sort(families.begin(), families.end(), [&](int a, int b) { return drawingPlace_[a] < drawingPlace_[b]; });
    std::sort(movingSlots.begin(), movingSlots.end());
}

// A pass over the moved families reads each one's anchor as the pass finds it: placed earlier in the same
// pass, never placed by a moved family (it stands still), or left from the pass before. Only the last makes a
// drawing depend on the offset drawn before; a family is then known from what it reads, so one walk tells.
bool FamilyTreeLayout::DependsOnLastOffset(int index, const std::vector<int>& families, const std::vector<int>& movingSlots) {
    constexpr char kUnwritten = -1, kStill = 0, kThisOffset = 1, kLastOffset = 2;
    const std::vector<char>& moving = moving_;
    std::vector<char>& written = dependScratch_;
    written.resize(slotIds_.size(), kUnwritten);
    bool depends = false;
    for (int f : families) {
        const FamilyLinker& g = familyLinkers_[f];
        const int read = g.anchorChild >= 0 ? g.children[g.anchorChild] : g.fixSlot;
        char kind = written[read] != kUnwritten ? written[read] : moving[read] ? kLastOffset : kStill;
        if (f == index) kind = std::max(kind, kThisOffset);
        if (kind == kLastOffset) {
            depends = true;
            break;
        }
        auto write = [&](int slot) {
            if (slot >= 0 && moving[slot]) written[slot] = kind;
        };
        if (g.anchorChild >= 0) write(g.fixSlot);
        write(g.dynamicSlot);
        for (int child : g.children) write(child);
    }
    // Only moving slots are written: left clean for the next family.
    for (int slot : movingSlots) written[slot] = kUnwritten;
    return depends;
}

namespace {

// The slots of each row in x order, as they stood when last told. The search for each family's place
// counts against the slots that stay, which are most of the tree: kept sorted from one family to the next
// instead of sorted again for each.
class RowIndex {
public:
    struct Entry {
        float x;
        int slot;
    };
    struct Row {
        long key;
        std::vector<Entry> entries;
    };

    explicit RowIndex(const std::vector<engine::Vec3>& positions) : at_(positions.size()) {
        for (size_t i = 0; i < positions.size(); ++i) {
            const long key = RowKey(positions[i].y);
            RowOf(key).entries.push_back({positions[i].x, static_cast<int>(i)});
            at_[i] = {key, positions[i].x};
        }
        for (Row& r : rows_) std::sort(r.entries.begin(), r.entries.end(), [](const Entry& a, const Entry& b) { return a.x < b.x; });
    }

    const Row* Find(long key) const {
        const int r = IndexOf(key);
        return r < 0 ? nullptr : &rows_[static_cast<size_t>(r)];
    }
    const std::vector<Row>& Rows() const { return rows_; }
    long KeyOf(int slot) const { return at_[slot].first; }
    float XOf(int slot) const { return at_[slot].second; }

    // The entries of the slots not marked in `moving`: a search whose moving slots are most of the tree
    // counts against these alone instead of passing over the moving ones at every look.
    // Written into `still`, whose rows keep their room from one search to the next.
    void Without(const std::vector<char>& moving, RowIndex& still) const {
        still.rows_.resize(rows_.size());
        still.last_ = 0;
        for (size_t r = 0; r < rows_.size(); ++r) {
            Row& row = still.rows_[r];
            row.key = rows_[r].key;
            row.entries.clear();
            for (const Entry& e : rows_[r].entries)
                if (!moving[e.slot]) row.entries.push_back(e);
        }
    }

    // Empty, to be filled by Without.
    RowIndex() = default;

    // Moves the entries of `slots` (marked in `moving`) to where they stand now: one at a time when they are
    // few, else each row is sifted once and the moved entries merged back in.
    void Update(const std::vector<int>& slots, const std::vector<char>& moving, const std::vector<engine::Vec3>& positions) {
        if (slots.size() * 8 < at_.size()) {
            for (int slot : slots) Update(slot, positions[slot]);
            return;
        }
        // Only the rows a moved slot leaves or enters are sifted: no other row holds a moving entry.
        std::vector<std::pair<long, Entry>> moved;
        moved.reserve(slots.size());
        touched_.assign(rows_.size(), 0);
        for (int slot : slots) {
            touched_[static_cast<size_t>(IndexOf(at_[slot].first))] = 1;
            const long key = RowKey(positions[slot].y);
            moved.push_back({key, {positions[slot].x, slot}});
            at_[slot] = {key, positions[slot].x};
        }
        std::sort(moved.begin(), moved.end(), [](const auto& a, const auto& b) {
            return a.first < b.first || (a.first == b.first && a.second.x < b.second.x);
        });
        for (size_t m = 0; m < moved.size(); ++m)
            if (m == 0 || moved[m].first != moved[m - 1].first) {
                RowOf(moved[m].first);
                touched_.resize(rows_.size(), 0);
                touched_[static_cast<size_t>(last_)] = 1;
            }
        for (size_t t = 0; t < rows_.size(); ++t) {
            if (!touched_[t]) continue;
            Row& r = rows_[t];
            auto& entries = r.entries;
            entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return moving[e.slot] != 0; }),
                          entries.end());
            const size_t kept = entries.size();
            auto from = std::lower_bound(moved.begin(), moved.end(), r.key, [](const auto& m, long key) { return m.first < key; });
            for (; from != moved.end() && from->first == r.key; ++from) entries.push_back(from->second);
            // Merged as inplace_merge would (the kept entries first among equal x), through a buffer kept
            // for the next row instead of one asked for each time.
            merged_.resize(entries.size());
            std::merge(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(kept),
                       entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end(), merged_.begin(),
                       [](const Entry& a, const Entry& b) { return a.x < b.x; });
            entries.swap(merged_);
        }
    }

    // Moves a slot's entry to where it stands now.
    void Update(int slot, engine::Vec3 at) {
        const long key = RowKey(at.y);
        auto& [oldKey, oldX] = at_[slot];
        if (key == oldKey && SameBits(at.x, oldX)) return;
        auto& old = RowOf(oldKey).entries;
        auto it = std::lower_bound(old.begin(), old.end(), oldX, [](const Entry& e, float x) { return e.x < x; });
        while (it->slot != slot) ++it;
        old.erase(it);
        auto& now = RowOf(key).entries;
        now.insert(std::upper_bound(now.begin(), now.end(), at.x, [](float x, const Entry& e) { return x < e.x; }), {at.x, slot});
        at_[slot] = {key, at.x};
    }

    // The entries of a row closer to x than `width`, as the overlap count compares them (the larger x less
    // the smaller): each side of x is one run of the sorted row.
    static std::pair<const Entry*, const Entry*> Near(const Row& r, float x, float width) {
        const Entry* begin = r.entries.data();
        const Entry* end = begin + r.entries.size();
        const Entry* split = std::lower_bound(begin, end, x, [](const Entry& e, float v) { return e.x < v; });
        const Entry* left = std::partition_point(begin, split, [&](const Entry& e) { return !(x - e.x < width); });
        const Entry* right = std::partition_point(split, end, [&](const Entry& e) { return e.x - x < width; });
        return {left, right};
    }

private:
    Row& RowOf(long key) {
        if (IndexOf(key) < 0) {
            rows_.push_back(Row{key, {}});
            last_ = static_cast<int>(rows_.size()) - 1;
        }
        return rows_[static_cast<size_t>(last_)];
    }

    // The row of a key, -1 for none. Lookups come in runs on one row (a family's slots, a row's entries),
    // so the last row found is tried first.
    int IndexOf(long key) const {
        if (last_ < static_cast<int>(rows_.size()) && rows_[static_cast<size_t>(last_)].key == key) return last_;
        for (size_t r = 0; r < rows_.size(); ++r)
            if (rows_[r].key == key) return last_ = static_cast<int>(r);
        return -1;
    }

    std::vector<Row> rows_;
    mutable int last_ = 0;
    std::vector<char> touched_;
    std::vector<Entry> merged_;
    std::vector<std::pair<long, float>> at_;
};

// Counts the pairs of slots of one row closer than `width`: as CountOverlappingSlots, for the slots that move
// with one family against those that stay (the index, the moving slots' entries passed over) and among
// themselves. The search calls it up to forty times per family.
class OverlapCounter {
public:
    // `pairs` is the count of the picture the index holds, before anything moves.
    // `still` holds at least the entries of the slots that do not move (the index itself, or the index
    // without the moving slots).
    OverlapCounter(const std::vector<engine::Vec3>& positions, const std::vector<char>& moving, const std::vector<int>& movingSlots,
                   const RowIndex& index, const RowIndex& still, float width, int pairs)
        : positions_(positions), moving_(moving), movingSlots_(movingSlots), index_(still), width_(width) {
        // The pairs among the slots that stay: all pairs but those with a moving slot, each counted once.
        order_.resize(movingSlots.size());
        for (size_t m = 0; m < order_.size(); ++m) order_[m] = static_cast<int>(m);
        auto key = [&](int m) { return std::pair(index.KeyOf(movingSlots[m]), index.XOf(movingSlots[m])); };
        std::sort(order_.begin(), order_.end(), [&](int a, int b) { return key(a) < key(b); });
        int withMoving = 0;
        Windows(
            [&](int m) { return index.Find(index.KeyOf(movingSlots[m])); }, [&](int m) { return index.XOf(movingSlots[m]); },
            [&](int m, const RowIndex::Entry* left, const RowIndex::Entry* right) {
                const int slot = movingSlots[m];
                for (const RowIndex::Entry* e = left; e != right; ++e)
                    if (e->slot != slot && (!moving[e->slot] || e->slot > slot)) ++withMoving;
                return true;
            });
        stillPairs_ = pairs - withMoving;
        placed_.resize(movingSlots.size());
    }

    // The pairs among the slots that stay: no move of the family counts fewer.
    int StillPairs() const { return stillPairs_; }

    // The count, or some number not below `bound` once the count reaches it.
    int Count(int bound = std::numeric_limits<int>::max()) {
        for (size_t m = 0; m < movingSlots_.size(); ++m) {
            const engine::Vec3& at = positions_[movingSlots_[m]];
            Placed& placed = placed_[m];
            // A redraw moves slots sideways: the row is found again only when y changed.
            if (!SameBits(placed.y, at.y)) {
                placed.y = at.y;
                placed.row = RowKey(at.y);
                placed.still = index_.Find(placed.row);
            }
            placed.x = at.x;
        }
        // The moving slots keep their order from one offset to the next, nearly: an insertion sort of the
        // last order (at first, where the index has them) is close to linear. A far jump is sorted anew.
        size_t budget = 4 * order_.size();
        for (size_t i = 1; i < order_.size() && budget > 0; ++i) {
            const int m = order_[i];
            size_t j = i;
            for (; j > 0 && budget > 0 && Before(m, order_[j - 1]); --j, --budget) order_[j] = order_[j - 1];
            order_[j] = m;
        }
        if (budget == 0) std::sort(order_.begin(), order_.end(), [&](int a, int b) { return Before(a, b); });
        int count = stillPairs_;
        // Against the slots that stay.
        const bool counted = Windows([&](int m) { return placed_[m].still; }, [&](int m) { return placed_[m].x; },
                                     [&](int, const RowIndex::Entry* left, const RowIndex::Entry* right) {
                                         for (const RowIndex::Entry* e = left; e != right; ++e) count += !moving_[e->slot];
                                         return count < bound;
                                     });
        if (!counted) return count;
        for (size_t i = 0; i < order_.size(); ++i)
            for (size_t j = i + 1; j < order_.size(); ++j) {
                const Placed &a = placed_[order_[i]], &b = placed_[order_[j]];
                if (b.row != a.row || b.x - a.x >= width_) break;
                ++count;
            }
        return count;
    }

private:
    struct Placed {
        float y = std::numeric_limits<float>::quiet_NaN();
        float x = 0;
        long row = 0;
        const RowIndex::Row* still = nullptr;
    };

    // For each moving slot in order_ (by row, then x), `visit(m, left, right)` with the run of its row
    // (`rowOf(m)`, null for none) closer to `xOf(m)` than the width, as RowIndex::Near finds it. Each slot's
    // run starts where the last one's did, so a row is passed once however many moving slots stand in it.
    // False once `visit` says stop.
    template <class RowOf, class XOf, class Visit>
    bool Windows(RowOf rowOf, XOf xOf, Visit visit) const {
        const RowIndex::Row* row = nullptr;
        const RowIndex::Entry *end = nullptr, *left = nullptr, *right = nullptr;
        for (int m : order_) {
            const RowIndex::Row* r = rowOf(m);
            if (!r) continue;
            if (r != row) {
                row = r;
                left = right = row->entries.data();
                end = left + row->entries.size();
            }
            // x less an entry on the left, the entry less x on the right.
            const float x = xOf(m);
            left = Gallop(left, end, [&](const RowIndex::Entry& e) { return !(x - e.x < width_); });
            right = Gallop(std::max(left, right), end, [&](const RowIndex::Entry& e) { return e.x < x || e.x - x < width_; });
            if (!visit(m, left, right)) return false;
        }
        return true;
    }

    // The first entry of [from, end) for which `holds` fails, `holds` failing on a tail of the range: looked
    // for in steps that double from `from`, so a short way costs little in a long row.
    template <class Holds>
    static const RowIndex::Entry* Gallop(const RowIndex::Entry* from, const RowIndex::Entry* end, Holds holds) {
        const size_t n = static_cast<size_t>(end - from);
        if (n == 0 || !holds(*from)) return from;
        size_t known = 0, step = 1;
        while (step < n && holds(from[step])) {
            known = step;
            step *= 2;
        }
        return std::partition_point(from + known + 1, from + std::min(step, n), holds);
    }

    bool Before(int a, int b) const {
        const Placed &p = placed_[a], &q = placed_[b];
        return p.row < q.row || (p.row == q.row && p.x < q.x);
    }

    const std::vector<engine::Vec3>& positions_;
    const std::vector<char>& moving_;
    const std::vector<int>& movingSlots_;
    const RowIndex& index_;
    float width_;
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
        std::vector<int> counts;  // per offset from `base` on, at index offset - base
        std::vector<char> unsure;
        // Per moving slot: where it stood at the first offset and whether it slides; the rounding allowed.
        std::vector<engine::Vec3> first;
        std::vector<char> slides;
        double slide = 0, eps = 0;
        // The offset of the first drawing.
        int base = 1;

        int Count(int offset) const { return counts[static_cast<size_t>(offset - base)]; }
        bool Unsure(int offset) const { return unsure[static_cast<size_t>(offset - base)] != 0; }
        // Whether a drawing at `offset` put every moving slot where the slide says, within half the rounding
        // the counts allow for.
        bool Predicts(const std::vector<engine::Vec3>& positions, const std::vector<int>& movingSlots, int offset) const {
            for (size_t m = 0; m < movingSlots.size(); ++m) {
                const engine::Vec3& at = positions[movingSlots[m]];
                const double x = first[m].x + (slides[m] ? (offset - base) * slide : 0.0);
                if (!SameBits(at.y, first[m].y) || !(std::fabs(at.x - x) < eps / 2)) return false;
            }
            return true;
        }
    };

    // `first` and `second` are the moving slots' positions at two offsets one slide apart, counted
    // `firstCount` and `secondCount` (-1: foretold, not drawn); `slide` is the move of the anchor from one
    // offset to the next.
    static std::optional<Result> Of(const RowIndex& index, const std::vector<char>& moving,
                                    const std::vector<int>& movingSlots, const std::vector<engine::Vec3>& first,
                                    const std::vector<engine::Vec3>& second, int firstCount, int secondCount,
                                    float slide, float width, int steps) {
        // A drawn x is a chain of a few dozen float sums from the anchor, each within half an ulp of the
        // moving slots' largest coordinate (a slot that stays is met only within a slide's reach of one):
        // its rounding stays within a hundred half-ulps of that, far below any gap the drawing makes.
        float largest = 1;
        for (const auto& p : first) largest = std::max(largest, std::fabs(p.x));
        for (const auto& p : second) largest = std::max(largest, std::fabs(p.x));
        largest += width;
        const double kEps = 128.0 * std::numeric_limits<float>::epsilon() * (largest + std::fabs(slide) * steps);
        Result result;
        result.first = first;
        result.slides.assign(first.size(), 0);
        result.slide = slide;
        result.eps = kEps;
        // The slots that stay are the index's, less the moving ones, and the moving slots that do not slide.
        std::vector<std::pair<long, float>> stillMoving, sliding;
        for (size_t m = 0; m < movingSlots.size(); ++m) {
            if (!SameBits(first[m].y, second[m].y)) return std::nullopt;
            const long row = RowKey(first[m].y);
            if (SameBits(first[m].x, second[m].x))
                stillMoving.emplace_back(row, first[m].x);
            else if (std::fabs(static_cast<double>(second[m].x) - first[m].x - slide) < kEps / 2) {
                sliding.emplace_back(row, first[m].x);
                result.slides[m] = 1;
            }
            else
                return std::nullopt;
        }
        std::sort(stillMoving.begin(), stillMoving.end());
        const double w = width;
        // Sliding slots keep their distances from one another, so a pair of them counts at every offset as
        // it counted at the first, however near the width it stands.
        result.counts.assign(steps, 0);
        result.unsure.assign(steps, 0);
        std::vector<int> meetings(steps, 0);
        const double step = slide;
        const double reach = std::fabs(step) * (steps - 1) + w + kEps;
        int firstMeetings = 0;
        for (const auto& [row, x] : sliding) {
            const float from = step > 0 ? x - static_cast<float>(w + kEps) : x - static_cast<float>(reach);
            const float to = step > 0 ? x + static_cast<float>(reach) : x + static_cast<float>(w + kEps);
            auto meet = [&](float stays) {
                // As the count compares them, at the first offset.
                if (std::fabs(x - stays) < width) ++firstMeetings;
                // Offset k puts the slot (k - 1) slides from where it stood first.
                const double d = static_cast<double>(stays) - x;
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
            };
            if (const RowIndex::Row* r = index.Find(row)) {
                auto it = std::lower_bound(r->entries.begin(), r->entries.end(), from,
                                           [](const RowIndex::Entry& e, float v) { return e.x < v; });
                for (; it != r->entries.end() && it->x <= to; ++it)
                    if (!moving[it->slot]) meet(it->x);
            }
            for (auto it = std::lower_bound(stillMoving.begin(), stillMoving.end(), std::pair<long, float>{row, from});
                 it != stillMoving.end() && it->first == row && it->second <= to; ++it)
                meet(it->second);
        }
        result.counts[0] = firstCount;
        for (int k = 2; k <= steps; ++k) result.counts[k - 1] = firstCount - firstMeetings + meetings[k - 1];
        // The second drawing was counted: a slide that does not give its count is not one.
        if (secondCount >= 0 && steps >= 2 && !result.unsure[1] && result.counts[1] != secondCount) return std::nullopt;
        return result;
    }
};

}  // namespace

void FamilyTreeLayout::PlaceFamiliesReachedThroughAChild() { PlaceFamiliesReachedThroughAChildCounted(); }

int FamilyTreeLayout::PlaceFamiliesReachedThroughAChildCounted() {
    const float P = settings_.parent2ParentDistance;
    ReplayDrawings replay(*this);
    std::optional<RowIndex> rows;
    RowIndex stillRows;
    std::vector<int> families, movingSlots;
    const std::vector<char>& moving = moving_;
    std::vector<engine::Vec3> firstPositions, secondPositions;
    // The count after the last family's search: nothing moves between two searches.
    int current = -1;
    for (int index : executionOrderList) {
        FamilyLinker& c = familyLinkers_[index];
        if (c.anchorChild < 0) continue;
        int best = current < 0 ? CountOverlappingSlots() : current;
        if (best == 0) return 0;
        if (!rows) rows.emplace(slotPositions_);
        FamiliesMovedWith(index, families, movingSlots);
        // When most of the tree moves with the family, the counts look at the few slots that stay alone.
        const bool countStillAlone = movingSlots.size() * 4 >= slotIds_.size();
        if (countStillAlone) rows->Without(moving, stillRows);
        const RowIndex& still = countStillAlone ? stillRows : *rows;
        OverlapCounter overlaps(slotPositions_, moving, movingSlots, *rows, still, settings_.slotWidth, best);
        // The offset of the last drawing made here, NaN before the first.
        float lastDrawn = std::numeric_limits<float>::quiet_NaN();
        auto redraw = [&] {
            lastDrawn = c.anchorOffset;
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
        // When every family that moves is drawn after this one, or no family reads a slot before the drawing
        // in progress has placed it, a drawing depends on the offset alone, so the search may stop once no
        // offset can count fewer.
        const bool drawnInOnePass = families.front() == index || !DependsOnLastOffset(index, families, movingSlots);
        constexpr int kSteps = 40;
        auto countAt = [&](int step, int bound) {
            c.anchorOffset = away * P * static_cast<float>(step);
            redraw();
            return overlaps.Count(bound);
        };
        // Two drawings tell all the counts when the moving slots keep their place or slide from one offset
        // to the next. Drawn in one pass, a drawing depends on the offset alone and the others are not made;
        // otherwise a family drawn before this one sees the last offset, so every drawing is made in turn
        // and only its count is spared, while it stands where the slide says. A family not yet moved stands
        // at offset 0, one slide before the first: drawn in one pass, the picture as it stands is the first
        // of the two, and the second is foretold from which slots the family's move reaches. A foretold
        // slide is checked on the drawing the search ends with; one that does not hold is drawn after all.
        std::optional<SlideCounts::Result> slid;
        std::vector<int> drawnCounts;
        const int startCount = best;
        const float startOffset = bestOffset;
        int bestStep = 0;
        auto positionsOfMoving = [&](std::vector<engine::Vec3>& out) {
            out.clear();
            for (int slot : movingSlots) out.push_back(slotPositions_[slot]);
        };
        // The moving slots one slide on, as a drawing in one pass puts them: a family moves with the slot it
        // reads (the moved family with its anchor), and what it places moves with it, the last placer's move
        // kept; the child a family stands on keeps the x it had when read.
        auto foretellSlide = [&](const std::vector<engine::Vec3>& from, float slide, std::vector<engine::Vec3>& out) {
            constexpr char kUnwritten = -1;
            std::vector<char>& moves = dependScratch_;
            moves.resize(slotIds_.size(), kUnwritten);
            for (int f : families) {
                const FamilyLinker& g = familyLinkers_[f];
                const int read = g.anchorChild >= 0 ? g.children[g.anchorChild] : g.fixSlot;
                const char readMoves = moves[read] == kUnwritten ? 0 : moves[read];
                const char k = f == index ? 1 : readMoves;
                if (g.anchorChild >= 0) moves[g.fixSlot] = k;
                if (g.dynamicSlot >= 0) moves[g.dynamicSlot] = k;
                for (size_t i = 0; i < g.children.size(); ++i)
                    moves[g.children[i]] = static_cast<int>(i) == g.anchorChild ? readMoves : k;
            }
            out.resize(from.size());
            for (size_t m = 0; m < from.size(); ++m) {
                out[m] = from[m];
                if (moves[movingSlots[m]] == 1) out[m].x = from[m].x + slide;
            }
            for (int f : families) {
                const FamilyLinker& g = familyLinkers_[f];
                if (g.anchorChild >= 0) moves[g.fixSlot] = kUnwritten;
                if (g.dynamicSlot >= 0) moves[g.dynamicSlot] = kUnwritten;
                for (int child : g.children) moves[child] = kUnwritten;
            }
        };
        // Whether the counts were foretold.
        auto search = [&](bool foretell) {
            best = startCount;
            bestOffset = startOffset;
            bestStep = 0;
            slid.reset();
            drawnCounts.clear();
            bool foretold = false;
            if (best > 0 && (!drawnInOnePass || best > overlaps.StillPairs())) {
                // Without the foretelling, the search draws from the first offset on and does not rely on the
                // picture as it stands, which a refuted foretelling has left at another offset.
                if (foretell && drawnInOnePass && SameBits(startOffset, 0.f)) {
                    positionsOfMoving(firstPositions);
                    foretellSlide(firstPositions, away * P, secondPositions);
                    slid = SlideCounts::Of(still, moving, movingSlots, firstPositions, secondPositions, best, -1, away * P,
                                           settings_.slotWidth, kSteps + 1);
                    foretold = slid.has_value();
                    if (slid) slid->base = 0;
                }
                if (!slid && drawnCounts.empty()) {
                    drawnCounts.push_back(countAt(1, std::numeric_limits<int>::max()));
                    positionsOfMoving(secondPositions);
                }
                // A search that ends at the first offset must not have drawn the second.
                if (!slid && (drawnInOnePass || drawnCounts[0] > 0)) {
                    firstPositions.swap(secondPositions);
                    drawnCounts.push_back(countAt(2, std::numeric_limits<int>::max()));
                    positionsOfMoving(secondPositions);
                    slid = SlideCounts::Of(still, moving, movingSlots, firstPositions, secondPositions, drawnCounts[0],
                                           drawnCounts[1], away * P, settings_.slotWidth, kSteps);
                }
#ifndef NDEBUG
                if (slid && drawnInOnePass)
                    for (int step = 1; step <= kSteps; ++step)
                        assert(slid->Unsure(step) || countAt(step, std::numeric_limits<int>::max()) == slid->Count(step));
                // Left as a build without the checks leaves it.
                if (slid && drawnInOnePass && foretold) {
                    c.anchorOffset = startOffset;
                    redraw();
                } else if (slid && drawnInOnePass) {
                    countAt(static_cast<int>(drawnCounts.size()), std::numeric_limits<int>::max());
                }
#endif
            }
            for (int step = 1; step <= kSteps && best > 0; ++step) {
                if (drawnInOnePass && best <= overlaps.StillPairs()) break;
                int count;
                if (step <= static_cast<int>(drawnCounts.size())) {
                    count = drawnCounts[step - 1];
                } else if (slid && drawnInOnePass) {
                    count = slid->Unsure(step) ? countAt(step, best) : slid->Count(step);
                } else if (slid) {
                    c.anchorOffset = away * P * static_cast<float>(step);
                    redraw();
                    const bool known = !slid->Unsure(step) && slid->Predicts(slotPositions_, movingSlots, step);
                    count = known ? slid->Count(step) : overlaps.Count(best);
                    assert(!known || count == overlaps.Count());
                } else {
                    count = countAt(step, best);
                }
                if (count < best) {
                    best = count;
                    bestOffset = away * P * static_cast<float>(step);
                    bestStep = step;
                }
            }
            return foretold;
        };
        // Drawn in one pass, the best offset's drawing is the one counted: drawn last, it stands; its count
        // is known either way. A foretold slide is held to the drawing made at a step: the best one, or the
        // first when the family stays.
        auto stand = [&] {
            const bool drawnLast = drawnInOnePass && !std::isnan(lastDrawn) && SameBits(lastDrawn, bestOffset);
            c.anchorOffset = bestOffset;
            if (!drawnLast) redraw();
            return drawnLast;
        };
        bool drawnLast;
        if (search(true)) {
            const int checkStep = bestStep > 0 ? bestStep : 1;
            if (bestStep == 0) {
                c.anchorOffset = away * P;
                redraw();
            } else {
                drawnLast = stand();
            }
            if (slid->Predicts(slotPositions_, movingSlots, checkStep)) {
                if (bestStep == 0) drawnLast = stand();
            } else {
                search(false);
                drawnLast = stand();
            }
        } else {
            drawnLast = stand();
        }
        // A count told by the slide holds once the family stands where the slide says; else it is counted.
        const bool told = bestStep > 0 && slid && !slid->Unsure(bestStep) && slid->Predicts(slotPositions_, movingSlots, bestStep);
        current = drawnLast || told ? best : overlaps.Count();
        assert(current == CountOverlappingSlots());
        rows->Update(movingSlots, moving_, slotPositions_);
        for (int slot : movingSlots) moving_[slot] = 0;
    }
    return current;
}

// A push changes one family's drawing, and from there the families reading a slot that moves and those
// placing a slot that another drawing overwrote; every other family would put its slots back as they stand.
// A pass visits those families alone, in drawing order, as a drawing of the whole tree would meet them: a
// family drawn before the one that moved its slot waits for the next pass, as it would.
void FamilyTreeLayout::RedrawAfterPush(int family) {
    familyLinkers_[family].drawing.valid = false;
    Redraws& r = redraws_;
    if (!r.active) {
        DrawFamilies();
        return;
    }
    r.Wait(family);
    // The drawing places still to visit, one bit each: a pass only adds places after the one it draws, so
    // one sweep from the first word meets them all, smallest first.
    std::vector<uint64_t>& pass = r.pass;
    pass.assign((executionOrderList.size() + 63) / 64, 0);
    auto mark = [&](int place) { pass[static_cast<size_t>(place) / 64] |= uint64_t{1} << (place % 64); };
    for (int f : r.waiting) {
        r.waits[f] = 0;
        r.inPass[f] = 1;
        mark(drawingPlace_[f]);
    }
    r.waiting.clear();
    std::vector<Redraws::Before>& before = r.before;
    for (size_t word = 0; word < pass.size();) {
        if (!pass[word]) {
            ++word;
            continue;
        }
        const int bit = std::countr_zero(pass[word]);
        pass[word] &= pass[word] - 1;
        const int place = static_cast<int>(word * 64) + bit;
        const int f = executionOrderList[place];
        r.inPass[f] = 0;
        FamilyLinker& g = familyLinkers_[f];
        before.clear();
        auto note = [&](int slot) {
            if (slot < 0) return;
            const PersonLinker* node = NodeOfSlotIndex(slot);
            before.push_back({slot, slotPositions_[slot], node ? node->childLineFamily : -1, node ? node->childLineIndex : -1});
        };
        if (g.anchorChild >= 0) note(g.fixSlot);
        note(g.dynamicSlot);
        for (int child : g.children) note(child);
        GenerateFamily(f);
        auto touch = [&](int other) {
            if (drawingPlace_[other] > place) {
                if (!r.inPass[other]) {
                    r.inPass[other] = 1;
                    mark(drawingPlace_[other]);
                }
            } else {
                r.Wait(other);
            }
        };
        for (const Redraws::Before& b : before) {
            const PersonLinker* node = NodeOfSlotIndex(b.slot);
            const bool moved = !SameBits(slotPositions_[b.slot], b.at);
            const bool line = node && (node->childLineFamily != b.lineFamily || node->childLineIndex != b.line);
            if (moved)
                for (int reader : r.readers[b.slot]) touch(reader);
            if (moved || line)
                for (int placer : r.placers[b.slot])
                    if (placer != f) touch(placer);
        }
    }
}

void FamilyTreeLayout::SeparateOverlappingSubtrees() { SeparateOverlappingSubtrees(-1); }

void FamilyTreeLayout::SeparateOverlappingSubtrees(int overlaps) {
    if ((overlaps < 0 ? CountOverlappingSlots() : overlaps) == 0) return;
    ReplayDrawings replay(*this);
    // Each family's anchor and the slots it places stand fixed once it is drawn; a tree not drawn yet is
    // drawn whole at every push.
    Redraws& r = redraws_;
    r.active = std::all_of(executionOrderList.begin(), executionOrderList.end(), [&](int f) { return isDrawn_[f]; });
    if (r.active) {
        const size_t slots = slotIds_.size(), count = familyLinkers_.size();
        r.readers.Build(slots, [&](auto add) {
            for (int f : executionOrderList) {
                const FamilyLinker& g = familyLinkers_[f];
                add(g.anchorChild >= 0 ? g.children[g.anchorChild] : g.fixSlot, f);
            }
        });
        r.placers.Build(slots, [&](auto add) {
            for (int f : executionOrderList) {
                const FamilyLinker& g = familyLinkers_[f];
                if (g.anchorChild >= 0) add(g.fixSlot, f);
                if (g.dynamicSlot >= 0) add(g.dynamicSlot, f);
                for (int child : g.children) add(child, f);
            }
        });
        r.waits.assign(count, 0);
        r.inPass.assign(count, 0);
        r.waiting.clear();
        // Every drawing was forgotten: the first pass draws them all.
        for (int f : executionOrderList) r.Wait(f);
    }
    for (int e = static_cast<int>(_familyLinkersByGeneration.size()) - 1; e >= 0; --e) {
        const auto& families = _familyLinkersByGeneration[e].familyLinkers;
        for (auto* f : families)
            if (f->linkingFamilyIsFound) SeparateChildren(f->index);
        for (auto* f : families)
            for (int p : f->parents)
                if (PersonLinker* person = NodeOfSlotIndex(p); person && person->SpouseCount() > 0)
                    SeparateSpouseFamilies(*person);
    }
    r.active = false;
    if (const int left = CountOverlappingSlots(); left > 0)
        engine::Log::Warning(kTag, fmt::format("{} pairs of slots still stand over each other", left));
}

}  // namespace kinloom
