/*
 * Checks TreeLineFitter::Fit both on the line segments FamilyTreeLayout produces for small
 * families and on single segments placed by hand. Segments are stored as centre and size, so they
 * are first turned into corner-based rectangles, on which overlap and contact are measured.
 * Laid-out families are judged by geometric properties alone, while the hand-placed cases compare
 * exact centres and sizes.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "level/layout/FamilyTreeLayout.h"
#include "level/layout/TreeLineFitter.h"

using namespace kinloom;
using engine::Rect;

namespace {

constexpr engine::Vec2 kSlot{1.3f, 1.6f};

Rect RectOf(const TreeLineSegment& s) {
    return {s.center.x - s.size.x / 2, s.center.y - s.size.y / 2, s.size.x, s.size.y};
}
// Rectangles that merely share an edge have zero area here yet still count as touching below,
// which lets a fitted joint pass both checks.
float OverlapArea(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    // Both extents must be positive: for rectangles apart on both axes, w and h are both negative
    // and their product would look like a real overlap.
    return w > 0 && h > 0 ? w * h : 0;
}
// True for overlap, shared edges or corners, and gaps up to e on either axis, so rounding does not
// break a joint.
bool Touch(const Rect& a, const Rect& b) {
    constexpr float e = 1e-4f;
    return std::max(a.x, b.x) <= std::min(a.xMax(), b.xMax()) + e && std::max(a.y, b.y) <= std::min(a.yMax(), b.yMax()) + e;
}

// Families as the layout draws them, with card-sized slots: once fitted, the lines of a family overlap neither
// each other nor a slot, hang together as one figure, and reach every slot of the family.
TEST(TreeLineFitter, FittedFamilyLinesCloseTheirJointsAndStopAtTheSlots) {
    engine::Engine engine;
    engine::Random random(7);
    const std::vector<TreeFamilyRecord> families[] = {
        {{"couple_two_children", {"A", "B"}, {"C", "D"}}},
        {{"couple_one_child", {"A", "B"}, {"C"}}},
        {{"single_parent_three_children", {"A"}, {"C", "D", "E"}}},
        {{"single_parent_one_child", {"A"}, {"C"}}},
        {{"couple_no_children", {"A", "B"}, {}}},
    };
    for (const auto& family : families) {
        const std::string name = family[0].id;
        FamilyTreeLayout layout(family);
        ASSERT_TRUE(layout.Run(random).ok) << name;
        std::vector<Rect> slots;
        for (const auto& id : layout.SlotIds()) {
            // The position is taken as the slot's centre: a slot at (0, 0) spans -0.65 to 0.65
            // across and -0.8 to 0.8 up.
            const engine::Vec3 at = layout.SlotPosition(id);
            slots.push_back({at.x - kSlot.x / 2, at.y - kSlot.y / 2, kSlot.x, kSlot.y});
        }
        // Each record list holds a single family, so index 0 is the whole tree.
        const auto lines = TreeLineFitter::Fit(layout.Families()[0].lines, slots);
        ASSERT_FALSE(lines.empty()) << name;
        std::vector<Rect> rects;
        for (const auto& l : lines) rects.push_back(RectOf(l));

        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_LT(OverlapArea(rects[i], rects[j]), 1e-6f) << name << ": lines " << i << " and " << j;
            for (const Rect& slot : slots) EXPECT_LT(OverlapArea(rects[i], slot), 1e-6f) << name << ": line " << i;
        }
        // One figure: every line reached from the first through lines that touch.
        std::vector<bool> reached(rects.size());
        // Starting from index 0 relies on the non-empty assertion above.
        std::vector<size_t> todo{0};
        reached[0] = true;
        while (!todo.empty()) {
            const size_t i = todo.back();
            todo.pop_back();
            // Marking a line as it is queued keeps it from being queued twice, so the walk ends.
            for (size_t j = 0; j < rects.size(); ++j)
                if (!reached[j] && Touch(rects[i], rects[j])) reached[j] = true, todo.push_back(j);
        }
        EXPECT_EQ(std::count(reached.begin(), reached.end(), true), static_cast<long>(rects.size())) << name;
        for (const Rect& slot : slots)
            EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const Rect& r) { return Touch(r, slot); })) << name;
    }
}

// Lines and slots placed by hand: what a slot covers across the whole thickness is cut away, the rest stays.
TEST(TreeLineFitter, SlotsCutTheLinesTheyCover) {
    const Rect slot{-0.5f, -0.5f, 1, 1};
    struct Case {
        const char* name;
        TreeLineSegment line;
        std::vector<TreeLineSegment> expected;
    };
    // The slot spans -0.5 to 0.5 on both axes. In the first case the line runs from 0 to 2, keeps
    // 0.5 to 2, and so has centre 1.25 and length 1.5. The grazing line covers y 0.45 to 0.55,
    // only half of it under the slot, so it is not cut.
    const Case cases[] = {
        {"an end inside the slot stops at its edge", {{1, 0, 0}, {2, 0.1f}}, {{{1.25f, 0, 0}, {1.5f, 0.1f}}}},
        {"a line under the slot is split around it", {{0, 0, 0}, {3, 0.1f}}, {{{-1, 0, 0}, {1, 0.1f}}, {{1, 0, 0}, {1, 0.1f}}}},
        {"a line inside the slot is dropped", {{0, 0.2f, 0}, {0.1f, 0.4f}}, {}},
        {"a line grazing the slot's side stays whole", {{0, 0.5f, 0}, {3, 0.1f}}, {{{0, 0.5f, 0}, {3, 0.1f}}}},
        {"a line apart from the slot stays whole", {{0, 2, 0}, {0.1f, 1}}, {{{0, 2, 0}, {0.1f, 1}}}},
    };
    for (const Case& c : cases) {
        const auto fitted = TreeLineFitter::Fit({c.line}, {slot});
        // Stops before the loop could index past the expected pieces; those are matched by
        // position, so a split line must yield its left piece first.
        ASSERT_EQ(fitted.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < fitted.size(); ++i) {
            EXPECT_NEAR(fitted[i].center.x, c.expected[i].center.x, 1e-5f) << c.name;
            EXPECT_NEAR(fitted[i].center.y, c.expected[i].center.y, 1e-5f) << c.name;
            EXPECT_NEAR(fitted[i].size.x, c.expected[i].size.x, 1e-5f) << c.name;
            EXPECT_NEAR(fitted[i].size.y, c.expected[i].size.y, 1e-5f) << c.name;
        }
    }
}

}  // namespace
