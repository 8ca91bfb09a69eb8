#include "foundation/ui/LineCircleIntersection.h"

namespace kinloom {

using engine::Vec3;

namespace {
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec3 Normalized(Vec3 v) {
    float len = v.Length();
    return len > 1e-5f ? v / len : Vec3{};
}
}  // namespace

bool LineCircleIntersection::DoesLineSegmentIntersectCircle(Vec3 point1, Vec3 point2, Vec3 circleCenter,
                                                            float circleRadius) {
    Vec3 d = point2 - point1;
    Vec3 f = point1 - circleCenter;
    float a = Dot(d, d);
    float b = 2 * Dot(d, f);
    float c = Dot(f, f) - circleRadius * circleRadius;
    // Two equal points give no line (the outline of an upright line has no width across the up axis): the
    // point itself is tested, or every circle would count as hit.
    if (a <= 0) return c <= 0;
    return b * b - 4 * a * c >= 0;
}

bool LineCircleIntersection::DoesLineIntersectCircle(Vec3 linePoint1, Vec3 linePoint2, float lineThickness,
                                                     Vec3 circleCenter, float circleRadius) {
    Vec3 dir = Normalized(linePoint2 - linePoint1);
    Vec3 side = Normalized(Cross(dir, Vec3{0, 1, 0}));
    Vec3 o = side * (lineThickness * 0.5f);
    const Vec3 corners[4] = {linePoint1 + o, linePoint1 - o, linePoint2 + o, linePoint2 - o};
    for (int i = 0; i < 4; ++i)
        if (DoesLineSegmentIntersectCircle(corners[i], corners[(i + 1) % 4], circleCenter, circleRadius)) return true;
    return false;
}

}  // namespace kinloom
