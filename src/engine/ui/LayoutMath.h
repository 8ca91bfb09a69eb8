#pragma once
#include <vector>

#include "engine/Math.h"

// The arithmetic of layout groups, kept apart from the scene tree so it can be checked by hand.
// Positions are measured from the container's top-left corner: x grows right, y grows down.
namespace engine::ui {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
// Share of the free space that goes before the children: 0 at the left (top), 1 at the right (bottom).
float AlignmentX(TextAnchor a);
float AlignmentY(TextAnchor a);

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr float Horizontal() const { return left + right; }
    constexpr float Vertical() const { return top + bottom; }
    static constexpr Padding All(float p) { return {p, p, p, p}; }
};

// What a layout element asks for along one axis.
struct AxisSizes {
    float min = 0, preferred = 0, flexible = 0;
    constexpr bool operator==(const AxisSizes&) const = default;
};

// A child's place along one axis: offset from the container's start edge, and size.
struct Span {
    float pos = 0, size = 0;
    constexpr bool operator==(const Span&) const = default;
};

struct LinearAxis {
    float containerSize = 0;
    float padStart = 0, padEnd = 0;
    float spacing = 0;     // used only along the group's direction
    float alignment = 0;   // 0..1, see AlignmentX/Y
    bool controlSize = false;
    bool forceExpand = false;
    bool along = true;     // true: the group's direction (children follow each other); false: the cross axis
};

// What a horizontal or vertical group asks for itself along one axis. `current` holds the children's own
// sizes, which stand for all three of their sizes when the group does not control them.
AxisSizes LinearTotals(const std::vector<AxisSizes>& children, const std::vector<float>& current,
                       const LinearAxis& axis);

// Places every child along one axis. Each child gets a slot (its share of the space); a controlled child
// fills it, an uncontrolled one keeps its size and sits in it by the alignment.
std::vector<Span> LinearPlace(const std::vector<AxisSizes>& children, const std::vector<float>& current,
                              const LinearAxis& axis);

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
enum class GridStartAxis { Horizontal, Vertical };

struct GridSpec {
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Padding padding;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
    GridStartAxis startAxis = GridStartAxis::Horizontal;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

struct GridShape {
    int columns = 1, rows = 1;
};

// Columns and rows for `count` cells in a container `width` wide (height matters for FixedRowCount only).
GridShape GridShapeFor(const GridSpec& g, int count, Vec2 containerSize);
// Width and height the grid asks for (the preferred size; the minimum is the same but for flexible columns).
AxisSizes GridWidth(const GridSpec& g, int count);
AxisSizes GridHeight(const GridSpec& g, int count, float width);
// Cells as rects from the top-left corner (x right, y down), in child order.
std::vector<Rect> GridPlace(const GridSpec& g, int count, Vec2 containerSize);

}  // namespace engine::ui
