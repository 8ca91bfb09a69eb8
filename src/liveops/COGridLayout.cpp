/*
 * Turns a ladder step into a position relative to the grid's top centre. A step number is first
 * mapped to a grid cell, then the cell to coordinates, mirrored if needed. The numbers are read
 * from the grid component on each call, with the Geometry defaults used when there is none.
 */
#include "liveops/COGridLayout.h"

#include "engine/RectTransform.h"
#include "engine/ui/LayoutGroup.h"

namespace kinloom {

int COGridLayout::GetLadderGridIndex(int gridIndex) {
    // Even rows keep their order, so 4 stays 4; in row 1, step 2 goes to cell 3 and step 3 to cell
    // 2.
    if ((gridIndex / 2) % 2 == 0) return gridIndex;
    return gridIndex % 2 == 1 ? gridIndex - 1 : gridIndex + 1;
}

engine::Vec2 COGridLayout::Geometry::GridPosition(int gridIndex) const {
    const int row = gridIndex / 2, column = gridIndex % 2;
    // With cells of 100 and no spacing, the columns stand at x = -50 and 50, and the rows at y =
    // -50, -150 and -250 without a margin.
    const float x = cell.x / 2 - (2 * cell.x + spacing.x) / 2 + (cell.x + spacing.x) * static_cast<float>(column);
    const float y = -topMargin - (cell.y + spacing.y) * static_cast<float>(row) - cell.y / 2;
    return {rightToLeft ? -x : x, y};
}

engine::Vec2 COGridLayout::Geometry::CellPosition(int index) const {
    if (index < 0 || index >= COConstants::MAX_SLOTS) return AppearPosition();
    return GridPosition(GetLadderGridIndex(index));
}

engine::Vec2 COGridLayout::Geometry::AppearPosition() const {
    const engine::Vec2 last = GridPosition(COConstants::MAX_SLOTS - 1);
    const float step = cell.x + spacing.x;
    return {last.x + (rightToLeft ? -step : step), last.y};
}

COGridLayout::Geometry COGridLayout::Numbers() const {
    Geometry numbers;
    numbers.rightToLeft = rightToLeft;
    if (const auto* grid = _gridLayout.Get()) {
        const auto& cells = grid->GetSpec();
        numbers.cell = cells.cellSize;
        numbers.spacing = cells.spacing;
        numbers.topMargin = grid->GetPadding().top;
    }
    return numbers;
}

void COGridLayout::ResizeContent(engine::RectTransform& slot) const { slot.SetSizeDelta(Numbers().cell); }

void COGridLayout::Pin(engine::RectTransform& child) { child.SetAnchors({0.5f, 1}, {0.5f, 1}); }

void COGridLayout::Awake() {
    if (auto* grid = _gridLayout.Get()) grid->SetEnabled(false);
}

}  // namespace kinloom
