#pragma once
#include "engine/Math.h"

namespace kinloom {

// Whether a thick line passes through a circle (the couple levels keep lines clear of portraits).
class LineCircleIntersection {
public:
    // The test is on the unbounded line through the two points: a circle beside the line beyond either end
    // counts too. Two equal points stand for themselves: whether the point lies in the circle.
    static bool DoesLineSegmentIntersectCircle(engine::Vec3 point1, engine::Vec3 point2, engine::Vec3 circleCenter,
                                               float circleRadius);
    // The four edges of the line's outline, corners A, B, C, D in that order, tested as (A,B), (B,C), (C,D),
    // (D,A); the second and fourth pairs join opposite corners.
    static bool DoesLineIntersectCircle(engine::Vec3 linePoint1, engine::Vec3 linePoint2, float lineThickness,
                                        engine::Vec3 circleCenter, float circleRadius);
};

}  // namespace kinloom
