/*
 * Lays out children on a grid of equal cells. CalculateLayout does all the work in its horizontal
 * call: it collects the children, finds a cell rectangle for each, settles the grid size and turns
 * the cells into rectangles in placed_. SetLayout then applies one axis of placed_ per call, so it
 * depends on a horizontal calculation having run first. children_, childrenLayouts and placed_ are
 * matched by index, so a child without a place still keeps its entry.
 */
#include "liveops/FlexibleGridLayout.h"

#include <algorithm>
#include <cfloat>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace kinloom {
using engine::ui::Axis;

namespace {

// Used as the end of the search across the start axis when the grid may overflow; the search then
// stops by finding a free place.
constexpr int kNoEnd = std::numeric_limits<int32_t>::max();

// The second overload returns a reference, which lets the ratio search step the start-axis count
// in place.
int Along(const GridVector& v, FlexibleGridLayout::StartAxis axis) { return axis == FlexibleGridLayout::StartAxis::Horizontal ? v.x : v.y; }
int& Along(GridVector& v, FlexibleGridLayout::StartAxis axis) { return axis == FlexibleGridLayout::StartAxis::Horizontal ? v.x : v.y; }

// Compares ratios by factor, not by difference: 2 and 0.5 are both at distance 2 from 1, and equal
// ratios give 1. Both inputs must be positive.
float Distance(float a, float b) { return std::max(a, b) / std::min(a, b); }

bool Constrains(const engine::ui::ContentSizeFitter* fitter, Axis axis) {
    if (!fitter || !fitter->IsActiveAndEnabled()) return false;
    auto mode = axis == Axis::Horizontal ? fitter->GetHorizontalFit() : fitter->GetVerticalFit();
    return mode != engine::ui::ContentSizeFitter::FitMode::Unconstrained;
}

// Start and end of a cell rectangle across the start axis, end exclusive.
std::pair<int, int> OtherAxisRange(const CellRect& r, FlexibleGridLayout::StartAxis axis) {
    const int start = axis == FlexibleGridLayout::StartAxis::Horizontal ? r.y : r.x;
    const int size = axis == FlexibleGridLayout::StartAxis::Horizontal ? r.height : r.width;
    // The min and max keep the range ordered for a negative size as well: start 3 with size -2
    // gives 1 to 3.
    return {std::min(start, start + size), std::max(start, start + size)};
}

}  // namespace

// Writes the mended size back to the field, so the warning is not repeated until a bad value is
// set again. CalculateLayout calls this first, because it divides by these counts and
// CalculateActualGridSize reads the field directly.
GridVector FlexibleGridLayout::BaseGrid() {
    if (baseGridSize.x < 1 || baseGridSize.y < 1) {
        engine::Log::Warning("FlexibleGridLayout", engine::Format("Base grid {0} x {1} of {2} is read as at least 1 x 1",
                                                                  baseGridSize.x, baseGridSize.y, GetSceneObject().GetName()));
        baseGridSize = {std::max(baseGridSize.x, 1), std::max(baseGridSize.y, 1)};
    }
    return baseGridSize;
}

// An index past the list counts as 1 x 1, like a child without an element. Although this method is
// const, GetSpan may mend the span stored in the element.
GridVector FlexibleGridLayout::SpanOf(size_t child) const {
    FlexibleLayoutElement* e = child < childrenLayouts.size() ? childrenLayouts[child] : nullptr;
    return e ? e->GetSpan() : GridVector{1, 1};
}

// std::fmax returns the other operand when one is NaN, so an underived cell size still yields the
// container width. With 4 needed columns of 100, spacing 10 and 20 of padding, the content takes
// 450 and wins over a container of 320.
float FlexibleGridLayout::preferredWidth() const {
    const float pad = GetPadding().Horizontal();
    return std::fmax(targetContainerSize.x, spacing.x * (neededGridSize.x - 1) + baseCellSize.x * neededGridSize.x + pad);
}

float FlexibleGridLayout::preferredHeight() const {
    const float pad = GetPadding().Vertical();
    return std::fmax(targetContainerSize.y, spacing.y * (neededGridSize.y - 1) + baseCellSize.y * neededGridSize.y + pad);
}

// Both axes are computed in the horizontal call because a child's cell depends on columns and rows
// together; the vertical call has nothing left to do.
void FlexibleGridLayout::CalculateLayout(Axis axis) {
    if (!GetSceneObject().GetRectTransform()) return;  // not on a UI object: nothing to place
    if (axis != Axis::Horizontal) return;
    const GridVector base = BaseGrid();
    const engine::ui::Padding& pad = GetPadding();
    const auto* fitter = GetSceneObject().GetComponent<engine::ui::ContentSizeFitter>();
    const bool fitX = Constrains(fitter, Axis::Horizontal), fitY = Constrains(fitter, Axis::Vertical);
    // From the previous pass's container.
    if (!fitX || std::isnan(baseCellSize.x))
        baseCellSize.x = (targetContainerSize.x - spacing.x * (base.x - 1) - pad.left - pad.right) / base.x;
    // A configured cell size survives only on an axis the fitter controls; otherwise it is derived
    // again on each pass. A height of 340 with 3 rows, spacing 10 and padding 10 on both sides
    // gives (340 - 20 - 20) / 3 = 100.
    if (!fitY || std::isnan(baseCellSize.y))
        baseCellSize.y = (targetContainerSize.y - spacing.y * (base.y - 1) - pad.top - pad.bottom) / base.y;
    const engine::Vec2 current = Rect().GetSize();
    // Under a fitter the container size is built from the base cells instead of read from the
    // rect, whose size the fitter itself sets. Three columns of 100 with spacing 10 and padding 10
    // on both sides make 340.
    containerSize_.x = fitX ? spacing.x * (base.x - 1) + baseCellSize.x * base.x + pad.left + pad.right : current.x;
    containerSize_.y = fitY ? spacing.y * (base.y - 1) + baseCellSize.y * base.y + pad.top + pad.bottom : current.y;
    targetContainerSize = containerSize_;

    // Both lists are refilled in one loop that skips children without a rect, so one index means
    // the same child in each.
    children_.clear();
    childrenLayouts.clear();
    for (engine::Transform* child : Rect().Children())
        if (auto* r = child->AsRect()) {
            children_.push_back(r);
            childrenLayouts.push_back(child->GetSceneObject().GetComponent<FlexibleLayoutElement>());
        }
    // Cleared before the empty check, so that SetLayout finds no rectangles from an earlier pass
    // when there are no children.
    placed_.clear();
    if (children_.empty()) {
        actualCellSize = {std::nanf(""), std::nanf("")};
        actualGridSize = neededGridSize = {0, 0};
    } else {
        const std::vector<CellRect> cells = CalculateBestGridPositions();
        neededGridSize = RectExtensions::BoundingBox(cells).Size();
        actualGridSize = CalculateActualGridSize(neededGridSize);
        placed_ = CalculatePositions(actualGridSize, cells);
    }
    sizes_[0] = {0, preferredWidth(), 0};
    sizes_[1] = {0, preferredHeight(), 0};
}

void FlexibleGridLayout::SetLayout(Axis axis) {
    if (!GetSceneObject().GetRectTransform()) return;
    // Each call applies only its own axis. The loop is bounded by both lists, and a child without
    // a place gets its empty rectangle.
    for (size_t i = 0; i < children_.size() && i < placed_.size(); ++i) {
        const engine::Rect& r = placed_[i];
        if (axis == Axis::Horizontal) engine::ui::layout::SetChildAlongAxis(*children_[i], axis, r.x, r.width);
        else engine::ui::layout::SetChildAlongAxis(*children_[i], axis, r.y, r.height);
    }
}

// Children are taken in sibling order, and each search restarts at the first cell, so a later
// child can fill an earlier gap. In a 3-column grid with a horizontal start axis, spans 2x1, 2x1
// and 1x1 land at (0,0), (0,1) and (2,0). The result has one entry per child, even for one that
// found no place.
std::vector<CellRect> FlexibleGridLayout::CalculateGridPositions(GridVector gridSize) {
    Occupied occupied;
    std::vector<CellRect> cells;
    cells.reserve(childrenLayouts.size());
    for (size_t i = 0; i < childrenLayouts.size(); ++i) {
        const CellRect rect = FindFirstAvailablePosition(occupied, SpanOf(i), gridSize);
        for (GridVector c : RectExtensions::GetOccupiedCells(rect)) occupied.insert({c.x, c.y});
        cells.push_back(rect);
    }
    return cells;
}

// Scans along the start axis first, then moves one line across it. Only Truncate bounds the outer
// loop; in the other modes a line beyond all placed children takes any span, given a start-axis
// count of at least 1.
CellRect FlexibleGridLayout::FindFirstAvailablePosition(const Occupied& occupied, GridVector span, GridVector gridSize) const {
    const bool horizontal = startAxis == StartAxis::Horizontal;
    const int outerEnd = overfilledBehavior == OverfilledBehavior::Truncate ? (horizontal ? gridSize.y : gridSize.x) : kNoEnd;
    const int innerEnd = horizontal ? gridSize.x : gridSize.y;
    for (int outer = 0; outer < outerEnd; ++outer)
        for (int inner = 0; inner < innerEnd; ++inner) {
            const CellRect rect = horizontal ? CellRect{inner, outer, span.x, span.y} : CellRect{outer, inner, span.x, span.y};
            if (CanFitInPosition(rect, gridSize, occupied)) return rect;
        }
    return NO_POSITION_FOUND;
}

bool FlexibleGridLayout::CanFitInPosition(const CellRect& rect, GridVector gridSize, const Occupied& occupied) const {
    const int endColumn = std::max(rect.x, rect.x + rect.width), endRow = std::max(rect.y, rect.y + rect.height);
    // Truncate allows no cell past either edge, so the exception for oversized children below
    // applies only to the other modes.
    if (overfilledBehavior == OverfilledBehavior::Truncate && (endRow > gridSize.y || endColumn > gridSize.x)) return false;
    // Only a child at least as wide as the grid may leave it sideways, from the first column.
    if (startAxis == StartAxis::Horizontal && endColumn > gridSize.x && (rect.x >= 1 || rect.width < gridSize.x)) return false;
    // With 3 rows, a child 4 high is accepted at row 0, while a child 2 high at row 2 is refused
    // and tried in the next column. Without the exception, the unbounded search would have no
    // valid place for a child larger than the grid.
    if (startAxis == StartAxis::Vertical && endRow > gridSize.y && (rect.y >= 1 || rect.height < gridSize.y)) return false;
    for (GridVector c : RectExtensions::GetOccupiedCells(rect))
        if (occupied.count({c.x, c.y})) return false;
    return true;
}

// Tries other start-axis counts, one step at a time, to bring the bounding box of the children
// closer to the base ratio. It starts from the base layout and returns the closest one met, or the
// first exact match.
std::vector<CellRect> FlexibleGridLayout::CalculateBestGridPositions() {
    const GridVector base = BaseGrid();
    std::vector<CellRect> cells = CalculateGridPositions(base);
    if (!preserveGridRatio) return cells;
    const float target = RectExtensions::GetRatio(base);
    float ratio = RectExtensions::GetRatio(RectExtensions::BoundingBox(cells).Size());
    if (ratio == target) return cells;
    int step;
    int limit;  // the start-axis count where the search stops
    if (ratio > target) {
        step = -1;
        limit = 1;
    } else if (ratio < target && (overfilledBehavior == OverfilledBehavior::Fit ||
                                  (overfilledBehavior == OverfilledBehavior::Overflow && allowOverflowOnStartAxis))) {
        // Growing needs Fit, or Overflow with allowOverflowOnStartAxis; otherwise the base layout
        // stands. From a base count of 4, growing tries 5 to 8 and shrinking tries 3 down to 1.
        step = 1;
        limit = 2 * Along(base, startAxis);
    } else {
        return cells;
    }
    GridVector g = base;
    for (;;) {
        const float distance = Distance(ratio, target);
        bool accepted = false;
        while (!accepted) {
            // A candidate that is no better does not end the search; only this limit or an exact
            // match does.
            if (step < 0 ? Along(g, startAxis) <= limit : Along(g, startAxis) >= limit) return cells;
            Along(g, startAxis) += step;
            std::vector<CellRect> candidate = CalculateGridPositions(g);
            const float r = RectExtensions::GetRatio(RectExtensions::BoundingBox(candidate).Size());
            if (r == target) return candidate;
            // With target 1 and a current ratio of 3, a candidate of 2 is accepted, while 0.25 is
            // refused because its distance is 4.
            if (Distance(r, target) < distance) {
                cells = std::move(candidate);
                ratio = r;
                accepted = true;
            }
        }
    }
}

// For a 3 x 3 base and 2 x 5 needed, Fit in both settings gives 2 x 5, while Truncate with Ignore
// gives 3 x 3. Overflow also leaves the base count, so extra rows extend past the container
// instead of shrinking the cells.
GridVector FlexibleGridLayout::CalculateActualGridSize(GridVector needed) const {
    GridVector actual = baseGridSize;
    if (overfilledBehavior == OverfilledBehavior::Fit) actual = {std::max(actual.x, needed.x), std::max(actual.y, needed.y)};
    if (underfilledBehavior == UnderfilledBehavior::Fit) {
        if (needed.x < baseGridSize.x) actual.x = needed.x;
        if (needed.y < baseGridSize.y) actual.y = needed.y;
    }
    return actual;
}

// Groups cells whose ranges across the start axis overlap, directly or through other cells. Block
// bounds are inclusive while the range end is exclusive, hence hi - 1: a cell on rows 0 and 1 has
// lo 0, hi 2 and block max 1. The stored indexes refer to the given list.
IndependentBlocks FlexibleGridLayout::FindIndependantBlocks(const std::vector<CellRect>& cells, StartAxis axis) {
    IndependentBlocks result;
    auto& blocks = result.blocks;
    for (size_t i = 0; i < cells.size(); ++i) {
        const auto [lo, hi] = OtherAxisRange(cells[i], axis);
        std::vector<size_t> overlapping;
        for (size_t b = 0; b < blocks.size(); ++b)
            if (lo <= blocks[b].max && blocks[b].min <= hi - 1) overlapping.push_back(b);
        size_t chosen;
        if (overlapping.empty()) {
            blocks.emplace_back();
            chosen = blocks.size() - 1;
        } else if (overlapping.size() == 1) {
            chosen = overlapping.front();
        } else {
            // The new cell bridges several blocks, so they become one: blocks on rows 0 and 2 are
            // joined by a cell covering rows 0 to 2.
            Block merged;
            for (size_t b : overlapping) {
                const Block& from = blocks[b];
                merged.elementIndexes.insert(merged.elementIndexes.end(), from.elementIndexes.begin(), from.elementIndexes.end());
                merged.min = std::min(merged.min, from.min);
                merged.max = std::max(merged.max, from.max);
            }
            // The indexes are ascending, so erasing from the back keeps the remaining ones valid.
            for (auto it = overlapping.rbegin(); it != overlapping.rend(); ++it) blocks.erase(blocks.begin() + static_cast<long>(*it));
            blocks.push_back(std::move(merged));
            chosen = blocks.size() - 1;
        }
        Block& block = blocks[chosen];
        block.elementIndexes.push_back(static_cast<int>(i));
        block.min = std::min(block.min, lo);
        block.max = std::max(block.max, hi - 1);
    }
    return result;
}

// Needs containerSize_ from the current pass and sets actualCellSize as a side effect. Rectangles
// are first built from a zero origin; padding and alignment come in with the offsets at the end.
std::vector<engine::Rect> FlexibleGridLayout::CalculatePositions(GridVector gridSize, const std::vector<CellRect>& cells) {
    const engine::ui::Padding& pad = GetPadding();
    actualCellSize.x = (containerSize_.x - spacing.x * (gridSize.x - 1) - pad.left - pad.right) / gridSize.x;
    actualCellSize.y = (containerSize_.y - spacing.y * (gridSize.y - 1) - pad.top - pad.bottom) / gridSize.y;
    std::vector<engine::Rect> rects(cells.size());
    // The hidden ones keep their empty rectangle: they join no block and no alignment.
    std::vector<CellRect> placedCells;
    // Maps a position in placedCells back to the child index: if the second of three children is
    // hidden, this holds 0 and 2.
    std::vector<int> placedIndexes;
    for (size_t i = 0; i < cells.size(); ++i) {
        const CellRect& c = cells[i];
        if (c == NO_POSITION_FOUND) {
            const std::string name = i < children_.size() ? children_[i]->GetSceneObject().GetName() : std::string();
            engine::Log::Warning("FlexibleGridLayout",
                                 engine::Format("No available position found for child {0}: {1}. Child will be hidden.", i, name));
            continue;
        }
        // A span also covers the gaps inside it. With cells of 100 and spacing 10, a child 2
        // columns wide at column 1 starts at 110 and is 210 wide.
        rects[i] = {c.x * (actualCellSize.x + spacing.x), c.y * (actualCellSize.y + spacing.y),
                    c.width * actualCellSize.x + (c.width - 1) * spacing.x, c.height * actualCellSize.y + (c.height - 1) * spacing.y};
        placedCells.push_back(c);
        placedIndexes.push_back(static_cast<int>(i));
    }
    const Axis start = startAxis == StartAxis::Horizontal ? Axis::Horizontal : Axis::Vertical;
    const Axis other = start == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal;
    // Along the start axis each block is aligned by itself, so a short last row can be centred
    // under a full one.
    for (const Block& block : FindIndependantBlocks(placedCells, startAxis).blocks) {
        std::vector<int> indexes;
        for (int k : block.elementIndexes) indexes.push_back(placedIndexes[static_cast<size_t>(k)]);
        CalculateAndApplyOffsetInBlock(indexes, start, rects);
    }
    // Across the start axis all placed children move as one group, which keeps the distances
    // between blocks.
    CalculateAndApplyOffsetInBlock(placedIndexes, other, rects);
    return rects;
}

void FlexibleGridLayout::CalculateAndApplyOffsetInBlock(const std::vector<int>& indexes, Axis axis,
                                                        std::vector<engine::Rect>& rects) const {
    // The inverted start values let the first rectangle set the bounds. An empty index list is
    // harmless, because no rectangle is then shifted.
    float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
    for (int i : indexes) {
        const engine::Rect& r = rects[static_cast<size_t>(i)];
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max({x1, r.xMax(), 0.f});
        y1 = std::max({y1, r.yMax(), 0.f});
    }
    ApplyOffsetOnAxis(indexes, axis, axis == Axis::Horizontal ? x1 - x0 : y1 - y0, rects);
}

void FlexibleGridLayout::ApplyOffsetOnAxis(const std::vector<int>& indexes, Axis axis, float groupSize,
                                           std::vector<engine::Rect>& rects) const {
    const engine::ui::Padding& pad = GetPadding();
    const bool horizontal = axis == Axis::Horizontal;
    const float size = horizontal ? containerSize_.x : containerSize_.y;
    const float p0 = horizontal ? pad.left : pad.top, p1 = horizontal ? pad.right : pad.bottom;
    const float a = horizontal ? engine::ui::AlignmentX(GetChildAlignment()) : engine::ui::AlignmentY(GetChildAlignment());
    // The group stays at the leading padding when it does not fit. For size 340, padding 10 on
    // both sides and a group of 210, centring shifts by 10 + (320 - 210) / 2 = 65, and end
    // alignment by 340 - 10 - 210 = 120.
    float shift = p0;
    if (a == 0.5f && size > groupSize + p0 + p1) shift = p0 + (size - (p0 + p1) - groupSize) * 0.5f;
    else if (a == 1.f && size > groupSize + p0 + p1) shift = size - p1 - groupSize;
    for (int i : indexes) (horizontal ? rects[static_cast<size_t>(i)].x : rects[static_cast<size_t>(i)].y) += shift;
}

// Copies the settings but not the results, which the copy's own layout pass fills. The remap is
// unused because no setting refers to another object. A new setting must be added here too.
bool FlexibleGridLayout::CloneInto(engine::SceneObject& copy, engine::RefRemap&) const {
    auto& g = copy.AddComponent<FlexibleGridLayout>();
    g.SetPadding(GetPadding());
    g.SetChildAlignment(GetChildAlignment());
    g.startAxis = startAxis;
    g.overfilledBehavior = overfilledBehavior;
    g.underfilledBehavior = underfilledBehavior;
    g.spacing = spacing;
    g.baseGridSize = baseGridSize;
    g.baseCellSize = baseCellSize;
    g.preserveGridRatio = preserveGridRatio;
    g.allowOverflowOnStartAxis = allowOverflowOnStartAxis;
    g.SetEnabled(IsEnabled());
    return true;
}

}  // namespace kinloom
