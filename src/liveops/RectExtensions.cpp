/*
 * Computes bounding boxes, aspect ratios and cell lists for grid and float rectangles. The list
 * overloads fold the two-rectangle ones from the first element on, so an empty rectangle at the
 * origin never stretches the result.
 */
#include "liveops/RectExtensions.h"

#include <algorithm>

namespace kinloom {

namespace {
// Start and end on one axis, whichever way the size points.
struct Extent {
    int lo, hi;
};
// A size may be negative: start 5 with size -3 gives 2..5, the same as start 2 with size 3.
Extent Normalised(int start, int size) { return {std::min(start, start + size), std::max(start, start + size)}; }
}  // namespace

// The result has non-negative sizes: x 5 with width -3 and x 4 with width 4 span 2..8, giving x 2
// and width 6.
CellRect RectExtensions::BoundingBox(const CellRect& a, const CellRect& b) {
    const Extent ax = Normalised(a.x, a.width), ay = Normalised(a.y, a.height);
    const Extent bx = Normalised(b.x, b.width), by = Normalised(b.y, b.height);
    const int x0 = std::min(ax.lo, bx.lo), y0 = std::min(ay.lo, by.lo);
    return {x0, y0, std::max(ax.hi, bx.hi) - x0, std::max(ay.hi, by.hi) - y0};
}

CellRect RectExtensions::BoundingBox(const std::vector<CellRect>& rects) {
    if (rects.empty()) return {};
    CellRect box = rects.front();
    for (size_t i = 1; i < rects.size(); ++i) box = BoundingBox(box, rects[i]);
    return box;
}

// Unlike the cell version, x and y are taken as the low edges without normalising.
engine::Rect RectExtensions::BoundingBox(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

engine::Rect RectExtensions::BoundingBox(const std::vector<engine::Rect>& rects) {
    if (rects.empty()) return {};
    engine::Rect box = rects.front();
    for (size_t i = 1; i < rects.size(); ++i) box = BoundingBox(box, rects[i]);
    return box;
}

// Cast before dividing, so 3 by 2 gives 1.5 and not 1.
float RectExtensions::GetRatio(GridVector size) { return static_cast<float>(size.x) / static_cast<float>(size.y); }

// Column 2, row 1, size 2 by 2 gives (2,1), (3,1), (2,2), (3,2). A zero or negative size gives no
// cells.
std::vector<GridVector> RectExtensions::GetOccupiedCells(const CellRect& rect) {
    std::vector<GridVector> cells;
    for (int r = rect.y; r < rect.y + rect.height; ++r)
        for (int c = rect.x; c < rect.x + rect.width; ++c) cells.push_back({c, r});
    return cells;
}

}  // namespace kinloom
