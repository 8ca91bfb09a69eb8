/*
 * Turns child sizes and grid settings into size requests and positions, keeping no state between
 * calls. For rows and columns of children, LinearTotals answers what the group asks for and
 * LinearPlace divides the space it got; both read children through Effective, so request and
 * placement follow the same sizes. For grids, GridShapeFor picks columns and rows, and GridHeight
 * and GridPlace build on it. GridWidth does without it, because a flexible grid has no width to
 * wrap at yet.
 */
#include "engine/ui/LayoutMath.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// Relies on TextAnchor listing three columns per row: MiddleRight is 5, so 5 % 3 * 0.5 gives 1
// here and 5 / 3 * 0.5 gives 0.5 in AlignmentY. Reordering the enum breaks both.
float AlignmentX(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
float AlignmentY(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }

namespace {

// The child's sizes as the group sees them: its own size when the group does not drive it.
AxisSizes Effective(const std::vector<AxisSizes>& children, const std::vector<float>& current, size_t i,
                    const LinearAxis& axis) {
    AxisSizes s;
    if (axis.controlSize) {
        s = children[i];
    } else {
        // `current` may be shorter than `children`; a missing entry counts as size 0.
        float c = i < current.size() ? current[i] : 0.f;
        // Equal min and preferred keep an uncontrolled child's slot from shrinking, while its
        // flexible share can still widen the slot around it.
        s = {c, c, children[i].flexible};
    }
    // Keeps preferred from falling below min, so LinearPlace never interpolates backwards.
    s.preferred = std::max(s.min, s.preferred);
    // A floor, not a replacement: a child with flexible 3 keeps 3, one with 0 gets 1.
    if (axis.forceExpand) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

float CurrentOr(const std::vector<float>& current, size_t i, float fallback) {
    return i < current.size() ? current[i] : fallback;
}

}  // namespace

AxisSizes LinearTotals(const std::vector<AxisSizes>& children, const std::vector<float>& current,
                       const LinearAxis& axis) {
    AxisSizes total;
    const float pad = axis.padStart + axis.padEnd;
    for (size_t i = 0; i < children.size(); ++i) {
        AxisSizes s = Effective(children, current, i, axis);
        if (axis.along) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // The empty check matters because size() - 1 is unsigned and would wrap. Three children with
    // spacing 10 add 20.
    if (axis.along && !children.empty()) {
        float gaps = axis.spacing * static_cast<float>(children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    total.min += pad;
    total.preferred += pad;
    return total;
}

std::vector<Span> LinearPlace(const std::vector<AxisSizes>& children, const std::vector<float>& current,
                              const LinearAxis& axis) {
    const size_t n = children.size();
    std::vector<Span> out(n);
    if (n == 0) return out;
    float inner = axis.containerSize - axis.padStart - axis.padEnd;

    // On the cross axis children don't compete for room, so each is sized against the whole inner
    // space.
    if (!axis.along) {
        for (size_t i = 0; i < n; ++i) {
            AxisSizes s = Effective(children, current, i, axis);
            float size = CurrentOr(current, i, 0.f);
            if (axis.controlSize) {
                // With min 20 and preferred 60, an inner size of 100 gives 60, or 100 if the child
                // is flexible. An inner size of 10 gives 20, since min wins over fitting.
                float upper = s.flexible > 0 ? inner : s.preferred;
                size = std::max(s.min, std::min(inner, upper));
            }
            // A child larger than the inner space makes the offset negative: size 20 in 10,
            // centred, starts 5 before the padding edge.
            out[i] = {axis.padStart + (inner - size) * axis.alignment, size};
        }
        return out;
    }

    inner -= axis.spacing * static_cast<float>(n - 1);
    std::vector<AxisSizes> eff(n);
    float minSum = 0, prefSum = 0, flexSum = 0;
    for (size_t i = 0; i < n; ++i) {
        eff[i] = Effective(children, current, i, axis);
        minSum += eff[i].min;
        prefSum += eff[i].preferred;
        flexSum += eff[i].flexible;
    }
    // Too little room shrinks every slot from preferred towards minimum alike; room to spare goes to the
    // flexible ones in proportion.
    std::vector<float> slot(n);
    if (inner < prefSum) {
        // Mins 20 and 40, preferred 60 and 100, and 110 of room give t = (110 - 60) / (160 - 60) =
        // 0.5, so slots of 40 and 70. Below the sum of mins t stays 0 and the slots overflow. The
        // test avoids dividing by zero when min and preferred sums are equal.
        float t = prefSum > minSum ? math::Clamp01((inner - minSum) / (prefSum - minSum)) : 0.f;
        for (size_t i = 0; i < n; ++i) slot[i] = math::Lerp(eff[i].min, eff[i].preferred, t);
    } else {
        // With 40 to spare and flexible 1 and 3, the slots grow by 10 and 30. If no child is
        // flexible the room stays unused and the alignment below shares it out.
        float extra = inner - prefSum;
        for (size_t i = 0; i < n; ++i)
            slot[i] = eff[i].preferred + (flexSum > 0 ? extra * eff[i].flexible / flexSum : 0.f);
    }
    float used = 0;
    for (float s : slot) used += s;
    // Overflowing children start at the padding edge whatever the alignment, because negative
    // leftover room is cut to 0.
    float pos = axis.padStart + std::max(0.f, inner - used) * axis.alignment;
    for (size_t i = 0; i < n; ++i) {
        float size = axis.controlSize ? slot[i] : CurrentOr(current, i, 0.f);
        out[i] = {pos + (slot[i] - size) * axis.alignment, size};
        // Advances by the slot, not the child's size, so an uncontrolled child smaller than its
        // slot doesn't pull the next one closer.
        pos += slot[i] + axis.spacing;
    }
    return out;
}

namespace {
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }

// n cells take n * cell + (n - 1) * spacing, so adding one spacing to the room allows a plain
// division: room 320, cell 100, spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding from
// losing a cell that fits exactly. The result is at least 1, even when no cell fits.
int FitCells(float room, float cell, float spacing) {
    float step = cell + spacing;
    if (step <= 0) return 1;
    return std::max(1, static_cast<int>(std::floor((room + spacing + 0.001f) / step)));
}
}  // namespace

GridShape GridShapeFor(const GridSpec& g, int count, Vec2 containerSize) {
    GridShape s;
    int fixed = std::max(1, g.constraintCount);
    switch (g.constraint) {
    case GridConstraint::FixedColumnCount:
        s.columns = fixed;
        s.rows = CeilDiv(count, fixed);
        break;
    case GridConstraint::FixedRowCount:
        s.rows = fixed;
        s.columns = CeilDiv(count, fixed);
        break;
    case GridConstraint::Flexible:
        if (g.startAxis == GridStartAxis::Horizontal) {
            s.columns = FitCells(containerSize.x - g.padding.Horizontal(), g.cellSize.x, g.spacing.x);
            s.rows = CeilDiv(count, s.columns);
        } else {
            s.rows = FitCells(containerSize.y - g.padding.Vertical(), g.cellSize.y, g.spacing.y);
            s.columns = CeilDiv(count, s.rows);
        }
        break;
    }
    // GridPlace divides by these counts, so both must be at least 1 once there are cells. An empty
    // grid may have 0 rows, which Extent turns into no height.
    s.rows = std::max(s.rows, count > 0 ? 1 : 0);
    s.columns = std::max(s.columns, 1);
    return s;
}

namespace {
float Extent(int cells, float cell, float spacing) {
    return cells <= 0 ? 0.f : cells * cell + (cells - 1) * spacing;
}
}  // namespace

AxisSizes GridWidth(const GridSpec& g, int count) {
    float pad = g.padding.Horizontal();
    int fixed = std::max(1, g.constraintCount);
    if (g.constraint == GridConstraint::FixedColumnCount) {
        float w = pad + Extent(fixed, g.cellSize.x, g.spacing.x);
        return {w, w, 0};
    }
    if (g.constraint == GridConstraint::FixedRowCount) {
        float w = pad + Extent(CeilDiv(count, fixed), g.cellSize.x, g.spacing.x);
        return {w, w, 0};
    }
    // The preferred width aims at a roughly square block: 10 cells give ceil(3.16) = 4 columns.
    // The minimum is a single column, and an empty grid asks for the same as one cell.
    int square = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(std::max(count, 1)))));
    return {pad + g.cellSize.x, pad + Extent(square, g.cellSize.x, g.spacing.x), 0};
}

// Needs the final width, because flexible columns wrap by it: 7 cells of 100 in a width of 320,
// without spacing or padding, make 3 columns and so 3 rows.
AxisSizes GridHeight(const GridSpec& g, int count, float width) {
    GridShape s = GridShapeFor(g, count, {width, 0});
    if (g.constraint == GridConstraint::Flexible && g.startAxis == GridStartAxis::Vertical)
        s.rows = std::min(s.rows, std::max(count, 1));
    float h = g.padding.Vertical() + Extent(s.rows, g.cellSize.y, g.spacing.y);
    return {h, h, 0};
}

std::vector<Rect> GridPlace(const GridSpec& g, int count, Vec2 containerSize) {
    std::vector<Rect> out;
    if (count <= 0) return out;
    GridShape s = GridShapeFor(g, count, containerSize);
    bool byRow = g.startAxis == GridStartAxis::Horizontal;
    // Counts only columns that hold cells, so 2 cells in a 5-column grid are centred as a block of
    // 2.
    int usedCols = byRow ? std::min(s.columns, count) : s.columns;
    int usedRows = byRow ? s.rows : std::min(s.rows, count);
    float freeX = containerSize.x - g.padding.Horizontal() - Extent(usedCols, g.cellSize.x, g.spacing.x);
    float freeY = containerSize.y - g.padding.Vertical() - Extent(usedRows, g.cellSize.y, g.spacing.y);
    float x0 = g.padding.left + freeX * AlignmentX(g.alignment);
    float y0 = g.padding.top + freeY * AlignmentY(g.alignment);
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // With 3 columns, cell 5 lands in column 2, row 1 when filling by row; with 3 rows, it
        // lands in column 1, row 2 when filling by column.
        int col = byRow ? i % s.columns : i / s.rows;
        int row = byRow ? i / s.columns : i % s.rows;
        out.push_back({x0 + col * (g.cellSize.x + g.spacing.x), y0 + row * (g.cellSize.y + g.spacing.y),
                       g.cellSize.x, g.cellSize.y});
    }
    return out;
}

}  // namespace engine::ui
