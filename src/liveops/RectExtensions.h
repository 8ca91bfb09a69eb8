#pragma once
#include <vector>

#include "engine/Math.h"

namespace kinloom {

// Columns and rows (or a cell's column and row).
struct GridVector {
    int x = 0, y = 0;
    constexpr bool operator==(const GridVector&) const = default;
};

// A rectangle of grid cells: column, row, width in columns, height in rows.
struct CellRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const CellRect&) const = default;
    constexpr GridVector Size() const { return {width, height}; }
};

struct RectExtensions {
    static CellRect BoundingBox(const CellRect& a, const CellRect& b);
    // The first element for a one-element list; an empty rectangle for none.
    static CellRect BoundingBox(const std::vector<CellRect>& rects);
    static engine::Rect BoundingBox(const engine::Rect& a, const engine::Rect& b);
    static engine::Rect BoundingBox(const std::vector<engine::Rect>& rects);
    // Columns per row.
    static float GetRatio(GridVector size);
    // Row by row, left to right within a row.
    static std::vector<GridVector> GetOccupiedCells(const CellRect& rect);
};

}  // namespace kinloom
