/*
 * Tests the geometry of a BoxShape on its own: whether it contains a point, its bounds, and where
 * a ray enters it. A box is given by its centre and two half-extent vectors, so rotation and scale
 * are both held in those vectors.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxShape.h"

using namespace engine;

TEST(BoxShape, ContainsPointsUnderRotationAndScaleIncludingEdges) {
    // 4 x 2 box at (10, 0), turned 90 degrees: it spans x 9..11, y -2..2.
    BoxShape turned{{10, 0}, {0, 2}, {-1, 0}};
    struct Case {
        Vec2 p;
        bool inside;
    };
    const Case cases[] = {
        {{10, 0}, true}, {{10.9f, 1.9f}, true}, {{11, 2}, true},  // corner
        {{12, 0}, false}, {{10, 2.1f}, false}, {{8.9f, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(turned.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_EQ(turned.Bounds(), Rect(9, -2, 2, 4));
    // Both vectors lie along x, so the box has no area and does not contain even its own centre.
    BoxShape flat{{0, 0}, {1, 0}, {2, 0}};
    EXPECT_FALSE(flat.Contains({0, 0}));
}

TEST(BoxShape, RayGivesEntryDistancePointAndFaceNormal) {
    BoxShape box = BoxShape::Aligned({5, 0}, {2, 2});  // x 4..6
    auto hit = box.Raycast({0, 0}, {3, 0}, 100);      // direction need not be unit
    ASSERT_TRUE(hit);
    // The distance is in world units, 4, and not in multiples of the direction's length, which
    // would be 4 / 3.
    EXPECT_NEAR(hit->distance, 4, 1e-4);
    EXPECT_NEAR(hit->point.x, 4, 1e-4);
    EXPECT_NEAR(hit->normal.x, -1, 1e-5);
    EXPECT_NEAR(hit->normal.y, 0, 1e-5);

    auto fromAbove = box.Raycast({5, 10}, {0, -1}, 100);
    ASSERT_TRUE(fromAbove);
    EXPECT_NEAR(fromAbove->distance, 9, 1e-4);
    EXPECT_NEAR(fromAbove->normal.y, 1, 1e-5);

    EXPECT_FALSE(box.Raycast({0, 0}, {1, 0}, 3.9f));   // too short
    EXPECT_FALSE(box.Raycast({0, 0}, {-1, 0}, 100));   // pointing away
    EXPECT_FALSE(box.Raycast({0, 5}, {1, 0}, 100));    // passes above
    auto inside = box.Raycast({5, 0}, {1, 0}, 100);
    ASSERT_TRUE(inside);
    // A ray that starts inside hits at once, at distance 0.
    EXPECT_EQ(inside->distance, 0);
    EXPECT_TRUE(box.Raycast({5, 0.5f}, {0, 0}, 0));    // zero direction: a point test
    EXPECT_FALSE(box.Raycast({0, 0}, {0, 0}, 10));
    const float nan = std::nanf("");
    // The start is inside the box, yet a NaN in the direction must give no hit.
    EXPECT_FALSE(box.Raycast({5, 0}, {nan, 0}, 100));
    EXPECT_FALSE(box.Raycast({nan, 0}, {0, 0}, 100));
}

TEST(BoxShape, RayIntoATurnedBoxMeasuresWorldDistance) {
    // A 2 x 2 square turned 45 degrees: its near corner is at distance 10 - sqrt(2).
    float h = std::sqrt(0.5f);
    // Each half vector has length sqrt(0.5 + 0.5) = 1, and the near corner lies at 10 - 2h, about
    // 8.586.
    BoxShape diamond{{10, 0}, {h, h}, {-h, h}};
    auto hit = diamond.Raycast({0, 0}, {1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 10 - std::sqrt(2.f), 1e-3);
}
