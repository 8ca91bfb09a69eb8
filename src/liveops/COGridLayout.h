#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class RectTransform;
}
namespace engine::ui {
class GridLayoutGroup;
}

namespace kinloom {

// At most this many steps of a chain offer show at once: three rows of two.
struct COConstants {
    static constexpr int MAX_SLOTS = 6;
};

// The chain popup's ladder: a two-column grid that winds left to right, then right to left, downwards. The
// grid component only gives the numbers (cell size, spacing, top margin); it is kept off, so it never
// places the slots itself.
class COGridLayout : public engine::Component {
public:
    struct Geometry {
        engine::Vec2 cell{100, 100};
        engine::Vec2 spacing{0, 0};
        float topMargin = 0;
        // Read from right to left the ladder starts at the top right: every x is mirrored.
        bool rightToLeft = false;
        // The centre of grid cell 0..5, the columns centred on x = 0, rows going down from the top.
        engine::Vec2 GridPosition(int gridIndex) const;
        // Where ladder step `index` stands: its cell for 0..5, the appear position beyond.
        engine::Vec2 CellPosition(int index) const;
        // Beyond the last cell (to its right, or its left read from right to left), just outside the grid.
        engine::Vec2 AppearPosition() const;
    };

    engine::Ref<engine::ui::GridLayoutGroup> _gridLayout;
    bool rightToLeft = false;

    // Odd rows run right to left: their two columns swap.
    static int GetLadderGridIndex(int gridIndex);
    engine::Vec2 CalculateCellPosition(int index) const { return Numbers().CellPosition(index); }
    engine::Vec2 GetGridPosition(int gridIndex) const { return Numbers().GridPosition(gridIndex); }
    engine::Vec2 GetAppearPosition() const { return Numbers().AppearPosition(); }
    // Gives a slot the cell size.
    void ResizeContent(engine::RectTransform& slot) const;
    // Anchors a child at the grid's top centre, where ladder positions count from, so that the grid's own
    // size changing never moves it.
    static void Pin(engine::RectTransform& child);
    Geometry Numbers() const;

protected:
    void Awake() override;
};

}  // namespace kinloom
