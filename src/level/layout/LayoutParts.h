#pragma once
// Small pieces shared by the layout's files: guarded reads of family measures, the row of a slot, and exact
// comparison of positions.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "level/layout/FamilyLinker.h"
#include "level/layout/PersonLinker.h"

namespace kinloom::layout {

inline constexpr const char* kTag = "Layout";

inline bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

inline float Width(const FamilyLinker* f) { return f ? f->Distance.leftEdge2RightEdge : 0.f; }
inline float Left(const FamilyLinker* f) { return f ? f->Distance.leftEdge2Center : 0.f; }
inline float Right(const FamilyLinker* f) { return f ? f->Distance.rightEdge2Center : 0.f; }
inline int Children(const FamilyLinker* f) { return f ? f->ChildCount() : 0; }

// Which of its two families' centres a child of n at index i adjusts: the first and an only child look
// left, the last and married middle children right, and a spouseless middle child keeps both at half.
enum class CentreSide { Left, Right, None };
inline CentreSide CentreSideOf(int n, int i, const PersonLinker& child) {
    if (n == 1 || i == 0) return CentreSide::Left;
    if (n == 2 || i == n - 1 || child.SpouseCount() > 0) return CentreSide::Right;
    return CentreSide::None;
}

// A list of ints per slot (or per family), all in one block: the layout keeps several such maps of the
// tree, and one vector per slot would cost an allocation each.
class SlotLists {
public:
    // `each(add)` calls add(slot, value) for every entry, in order; it is called twice (count, then fill).
    template <class Each>
    void Build(size_t slots, Each&& each) {
        start_.assign(slots + 1, 0);
        each([&](int slot, int) { ++start_[slot + 1]; });
        for (size_t i = 0; i < slots; ++i) start_[i + 1] += start_[i];
        items_.resize(start_[slots]);
        std::vector<int> next(start_.begin(), start_.end() - 1);
        each([&](int slot, int value) { items_[next[slot]++] = value; });
    }
    std::span<const int> operator[](int slot) const {
        return {items_.data() + start_[slot], items_.data() + start_[slot + 1]};
    }

private:
    std::vector<int> start_, items_;
};

// Slots whose y rounds to the same whole number stand on one row. The overlap mends ask for it many times
// per slot: rounded here as lround does (halves away from zero), without the library call. y less its
// whole part is exact for any float this small.
inline long RowKey(float y) {
    if (!(std::fabs(y) < 8388608.f)) return std::lround(y);
    const long whole = static_cast<long>(y);
    const float part = y - static_cast<float>(whole);
    return part >= 0.5f ? whole + 1 : part <= -0.5f ? whole - 1 : whole;
}

// The same float, bit for bit: a redrawn family must land exactly where a full drawing would put it.
inline bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline bool SameBits(engine::Vec3 a, engine::Vec3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }

}  // namespace kinloom::layout
