#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "liveops/FlexibleLayoutElement.h"
#include "liveops/RectExtensions.h"

namespace kinloom {

// Child indexes that share a band along the axis across the start axis, and the band's extent.
struct Block {
    std::vector<int> elementIndexes;
    int min = std::numeric_limits<int32_t>::max();
    int max = std::numeric_limits<int32_t>::min();
};

struct IndependentBlocks {
    std::vector<Block> blocks;
};

// A layout group that places its children on a grid of equal cells, each child covering the span of its
// FlexibleLayoutElement (1 x 1 without one), first fit along the start axis. The grid may keep the ratio of
// the base grid, grow to what the children need or shrink to it; bands of rows (or columns) are aligned by
// the child alignment.
class FlexibleGridLayout : public engine::ui::LayoutGroup {
public:
    enum class StartAxis { Horizontal = 0, Vertical = 1 };
    enum class OverfilledBehavior { Truncate = 0, Overflow = 1, Fit = 2 };
    enum class UnderfilledBehavior { Ignore = 0, Fit = 1 };

    static constexpr CellRect NO_POSITION_FOUND{0, 0, 0, 0};

    StartAxis startAxis = StartAxis::Horizontal;
    OverfilledBehavior overfilledBehavior = OverfilledBehavior::Truncate;
    UnderfilledBehavior underfilledBehavior = UnderfilledBehavior::Ignore;
    engine::Vec2 spacing{0, 0};
    GridVector baseGridSize{3, 3};
    // NaN: derived from the container.
    engine::Vec2 baseCellSize{std::nanf(""), std::nanf("")};
    bool preserveGridRatio = false;
    bool allowOverflowOnStartAxis = false;

    // After a settings change.
    void SetDirty() { MarkDirty(); }

    GridVector actualGridSize{0, 0};
    GridVector neededGridSize{0, 0};
    engine::Vec2 targetContainerSize{std::nanf(""), std::nanf("")};
    engine::Vec2 actualCellSize{std::nanf(""), std::nanf("")};
    // One per child object, in sibling order; null for a child without an element.
    std::vector<FlexibleLayoutElement*> childrenLayouts;

    float preferredWidth() const;
    float preferredHeight() const;

    // The whole pass runs with the widths; the other entry points only apply its result.
    void CalculateLayout(engine::ui::Axis axis) override;
    void SetLayout(engine::ui::Axis axis) override;
    bool CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const override;

    // Steps of the pass, open for the view code that needs the cells of a given grid.
    std::vector<CellRect> CalculateBestGridPositions();
    std::vector<CellRect> CalculateGridPositions(GridVector gridSize);
    GridVector CalculateActualGridSize(GridVector needed) const;
    std::vector<engine::Rect> CalculatePositions(GridVector gridSize, const std::vector<CellRect>& cells);
    static IndependentBlocks FindIndependantBlocks(const std::vector<CellRect>& cells, StartAxis axis);

private:
    using Occupied = std::set<std::pair<int, int>>;
    CellRect FindFirstAvailablePosition(const Occupied& occupied, GridVector span, GridVector gridSize) const;
    bool CanFitInPosition(const CellRect& rect, GridVector gridSize, const Occupied& occupied) const;
    GridVector SpanOf(size_t child) const;
    GridVector BaseGrid();
    void CalculateAndApplyOffsetInBlock(const std::vector<int>& indexes, engine::ui::Axis axis, std::vector<engine::Rect>& rects) const;
    void ApplyOffsetOnAxis(const std::vector<int>& indexes, engine::ui::Axis axis, float groupSize, std::vector<engine::Rect>& rects) const;

    engine::Vec2 containerSize_{0, 0};
    std::vector<engine::RectTransform*> children_;
    std::vector<engine::Rect> placed_;
};

}  // namespace kinloom
