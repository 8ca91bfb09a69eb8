/*
 * Checks the pure arithmetic of layout groups and scrolling, with no scene or engine behind it.
 * The layout tests turn child sizes, padding and spacing into spans or cells. The scroll tests
 * measure how far content has left its view, then apply drags and timed steps to a position.
 */
#include <gtest/gtest.h>

#include "engine/ui/LayoutMath.h"
#include "engine/ui/ScrollPhysics.h"

using namespace engine;
using namespace engine::ui;

TEST(LayoutMath, AlongAxisShrinksTowardsMinimumThenGivesSpareRoomToFlexible) {
    // Two children: min 20/pref 60 and min 40/pref 40 with flexible 1; padding 10+10, spacing 5.
    std::vector<AxisSizes> kids{{20, 60, 0}, {40, 40, 1}};
    LinearAxis axis{.containerSize = 0, .padStart = 10, .padEnd = 10, .spacing = 5, .controlSize = true};
    // Padding and spacing take 25: the minimum is 20 + 40 + 25 = 85 and the preferred size 60 + 40
    // + 25 = 125.
    EXPECT_EQ(LinearTotals(kids, {}, axis), (AxisSizes{85, 125, 1}));
    struct Case { float container; std::vector<Span> want; };
    for (const Case& c : std::vector<Case>{
             {125, {{10, 60}, {75, 40}}},   // exactly preferred
             {105, {{10, 40}, {55, 40}}},   // halfway between min (80) and preferred (100) inside
             {60, {{10, 20}, {35, 40}}},    // below minimum: minimum, overflowing
             {225, {{10, 60}, {75, 140}}},  // spare 100 all to the flexible one
         }) {
        // Less the 25, a container of 105 leaves 80, half-way from the summed minimum of 60 to the
        // preferred 100, so the first child gets 20 + 40 / 2 = 40.
        axis.containerSize = c.container;
        EXPECT_EQ(LinearPlace(kids, {}, axis), c.want) << c.container;
    }
}

TEST(LayoutMath, UncontrolledChildrenKeepTheirSizeAndFollowTheAlignment) {
    std::vector<AxisSizes> kids{{0, 0, 0}, {0, 0, 0}};
    LinearAxis axis{.containerSize = 100, .spacing = 10, .alignment = 0.5f};
    // The children and the gap take 60 of 100. Half of the spare 40 goes in front, so they start
    // at 20 and 50.
    EXPECT_EQ(LinearPlace(kids, {20, 30}, axis), (std::vector<Span>{{20, 20}, {50, 30}}));
    LinearAxis cross{.containerSize = 100, .padStart = 4, .padEnd = 6, .alignment = 1, .along = false};
    // Across the axis each child is aligned by itself against the inner end at 94: 94 - 20 = 74
    // and 94 - 30 = 64.
    EXPECT_EQ(LinearPlace(kids, {20, 30}, cross), (std::vector<Span>{{74, 20}, {64, 30}}));
    cross.controlSize = true;
    // With controlled sizes only the flexible child fills the inner 90; the other keeps its
    // preferred 50.
    EXPECT_EQ(LinearPlace({{10, 50, 0}, {10, 50, 1}}, {}, cross), (std::vector<Span>{{44, 50}, {4, 90}}));
}

TEST(LayoutMath, GridWithFixedColumnsWrapsAndAligns) {
    GridSpec g{.cellSize = {100, 50}, .spacing = {10, 5}, .padding = {1, 2, 3, 4},
               .constraint = GridConstraint::FixedColumnCount, .constraintCount = 3};
    auto cells = GridPlace(g, 7, {400, 400});
    ASSERT_EQ(cells.size(), 7u);
    // Column 2 starts at 1 + 2 * (100 + 10) = 221. Seven cells in three columns make three rows,
    // each 55 below the last.
    EXPECT_EQ(cells[2], (Rect{221, 3, 100, 50}));
    EXPECT_EQ(cells[3], (Rect{1, 58, 100, 50}));
    EXPECT_EQ(cells[6], (Rect{1, 113, 100, 50}));
    EXPECT_EQ(GridWidth(g, 7).preferred, 323);
    EXPECT_EQ(GridHeight(g, 7, 400).preferred, 3 + 4 + 3 * 50 + 2 * 5);
    g.alignment = TextAnchor::UpperCenter;
    EXPECT_EQ(GridPlace(g, 2, {400, 400})[0].x, 1 + (397 - 210) / 2.f);  // two cells centred in the row
    g.constraint = GridConstraint::Flexible;  // 397 wide fits 3 cells of 100 + 10
    EXPECT_EQ(GridShapeFor(g, 7, {400, 0}).columns, 3);
    // Of 300, 297 is left inside the padding: two cells need 210 and three would need 320.
    EXPECT_EQ(GridShapeFor(g, 7, {300, 0}).columns, 2);
}

TEST(ScrollPhysics, OverreachAndDragBands) {
    // View 0..100, content 200 long.
    AxisBounds inside{0, 100, -50, 150};
    EXPECT_EQ(Overreach(inside, 1), 0);
    // The result is the signed shift that closes the gap: content starting at 20 has to move by
    // -20.
    EXPECT_EQ(Overreach({0, 100, 20, 220}, 1), -20);
    EXPECT_EQ(Overreach({0, 100, -130, 70}, 1), 30);
    EXPECT_EQ(Overreach({0, 100, 10, 60}, 1), 40);  // short content rests at the max side
    EXPECT_EQ(Overreach({0, 100, 10, 60}, 0), -10);

    ScrollAxisMotion m;
    m.movement = MovementType::Clamped;
    // The content starts 50 before the view, so it can follow 50 of the 80 before a gap opens.
    EXPECT_EQ(DragPosition(0, 80, inside, m), 50);
    m.movement = MovementType::Elastic;
    float elastic = DragPosition(0, 80, inside, m);
    EXPECT_GT(elastic, 50);
    EXPECT_LT(elastic, 80);
    m.movement = MovementType::Unrestricted;
    EXPECT_EQ(DragPosition(0, 80, inside, m), 80);
}

TEST(ScrollPhysics, CoastingSlowsDownAndStopsAtAClampedEdge) {
    ScrollAxisMotion m{.movement = MovementType::Clamped};
    float v = 600, pos = 0;
    AxisBounds b{0, 100, -50, 150};
    float last = v;
    for (int i = 0; i < 5; ++i) {
        // StepFree also updates v. The bounds were taken at position 0, so they are shifted to the
        // current position before each step.
        pos = StepFree(pos, v, b.Shifted(pos), m, 1 / 60.f);
        EXPECT_LT(v, last);
        last = v;
    }
    for (int i = 0; i < 120; ++i) pos = StepFree(pos, v, b.Shifted(pos), m, 1 / 60.f);
    EXPECT_EQ(pos, 50);
    EXPECT_EQ(v, 0);

    m.movement = MovementType::Elastic;
    pos = 90;  // pulled past the edge: springs back to 50
    v = 0;
    for (int i = 0; i < 60; ++i) pos = StepFree(pos, v, b.Shifted(pos), m, 1 / 60.f);
    EXPECT_FLOAT_EQ(pos, 50);
}
