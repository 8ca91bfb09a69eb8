/*
 * Checks where a grid layout puts children of different spans, mostly by comparing rectangles
 * measured from the container's top-left corner. The fixture tests share one path: MakeGrid builds
 * the container and children, the test sets the grid's fields, Layout rebuilds, and At reads a
 * child's rectangle back. Fields have to be set before Layout, since the rectangles are what the
 * last rebuild left. One further test calls the band grouping directly on plain cells, and the
 * last one renders the example to a PNG and probes its pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "liveops/FlexibleGridLayout.h"
#include "support/EngineFixture.h"
#include "support/PngImage.h"

using namespace kinloom;
using engine::Rect;
using engine::SceneObject;

namespace {

using Grid = FlexibleGridLayout;

// A child's rectangle from the container's top-left corner, y downward.
Rect Placed(SceneObject& container, SceneObject& child) {
    // Corner 0 is read as the lower left and corner 2 as the upper right. World y grows upward, so
    // the top offset is the container's top minus the child's top, which turns it into a distance
    // downward.
    auto box = container.GetRectTransform()->GetWorldCorners();
    auto c = child.GetRectTransform()->GetWorldCorners();
    return {c[0].x - box[0].x, box[2].y - c[2].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// A container of `size` with a grid and children of the given spans (0 x 0: no element).
class FlexibleGridLayoutTest : public testsupport::EngineFixture {
protected:
    // Replaces container and children with a new set, but does not destroy the old container. A
    // test that calls this in a loop has to do that itself.
    Grid& MakeGrid(engine::Vec2 size, const std::vector<GridVector>& spans) {
        container = &SceneObject::CreateUI("Container");
        container->GetRectTransform()->SetSizeDelta(size);
        Grid& grid = container->AddComponent<Grid>();
        children.clear();
        for (size_t i = 0; i < spans.size(); ++i) {
            SceneObject& child = SceneObject::CreateUI(std::string(1, char('A' + i)), container);
            // One non-zero component is enough to get an element, so {0, -2} does get one and can
            // test the reading of bad spans. Names run from A by index, which is why child 4 is E
            // in the expected warning.
            if (spans[i].x || spans[i].y) child.AddComponent<FlexibleLayoutElement>().span = spans[i];
            children.push_back(&child);
        }
        return grid;
    }
    // Rebuilds on the spot without stepping a frame, so At can be read on the next line.
    void Layout() { engine::ui::LayoutRebuilder::ForceRebuild(*container->GetRectTransform()); }
    Rect At(size_t i) { return Placed(*container, *children[i]); }

    // Plain pointers to objects made by CreateUI, valid for the set of the latest MakeGrid call.
    // The fixture does not own them.
    SceneObject* container = nullptr;
    std::vector<SceneObject*> children;
};

// The example: base 3 x 3, horizontal, truncated, 320 x 320, spacing 10, upper-center.
Grid& Example(Grid& grid) {
    // With this spacing a 320 container holds three cells of 100: 3 * 100 + 2 * 10 = 320.
    grid.spacing = {10, 10};
    grid.SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
    return grid;
}

// A is 2 * 100 + 10 = 210 wide and B ends row 0. C covers rows 1 and 2, so those rows form one
// band, and D joins it beside C. The band is 210 wide, which leaves 110, so it starts at 55 and D
// at 55 + 110 = 165. E needs three free cells in one row, but C stands in both lower rows, so E
// gets a zero size.
TEST_F(FlexibleGridLayoutTest, TheExamplePlacesFourChildrenAndHidesTheOneThatFitsNowhere) {
    engine::LogCapture log;
    Example(MakeGrid({320, 320}, {{2, 1}, {1, 1}, {1, 2}, {1, 1}, {3, 1}}));
    Layout();
    EXPECT_EQ(At(0), Rect(0, 0, 210, 100));
    EXPECT_EQ(At(1), Rect(220, 0, 100, 100));
    EXPECT_EQ(At(2), Rect(55, 110, 100, 210)) << "the band of rows 1 and 2 is centred";
    EXPECT_EQ(At(3), Rect(165, 110, 100, 100));
    EXPECT_EQ(At(4).width, 0);
    EXPECT_EQ(At(4).height, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No available position found for child 4: E. Child will be hidden."), 1);
    auto& grid = *container->GetComponent<Grid>();
    EXPECT_EQ(grid.neededGridSize, (GridVector{3, 3}));
    EXPECT_EQ(grid.actualGridSize, (GridVector{3, 3}));
}

// Four single cells need 2 x 2 of the 3 x 3 grid. Ignore keeps the cell of 100, while Fit shares
// the container between two cells: (320 - 10) / 2 = 155. The two-by-two arrangement is the same in
// both cases.
TEST_F(FlexibleGridLayoutTest, KeepingTheRatioTurnsFourCellsIntoASquare) {
    for (auto under : {Grid::UnderfilledBehavior::Ignore, Grid::UnderfilledBehavior::Fit}) {
        Grid& grid = Example(MakeGrid({320, 320}, {{1, 1}, {1, 1}, {1, 1}, {1, 1}}));
        grid.SetChildAlignment(engine::ui::TextAnchor::UpperLeft);
        grid.preserveGridRatio = true;
        grid.underfilledBehavior = under;
        Layout();
        const bool fit = under == Grid::UnderfilledBehavior::Fit;
        EXPECT_EQ(grid.neededGridSize, (GridVector{2, 2}));
        EXPECT_EQ(grid.actualGridSize, (fit ? GridVector{2, 2} : GridVector{3, 3}));
        const float cell = fit ? 155 : 100;
        EXPECT_EQ(At(0), Rect(0, 0, cell, cell));
        EXPECT_EQ(At(1), Rect(cell + 10, 0, cell, cell));
        EXPECT_EQ(At(2), Rect(0, cell + 10, cell, cell));
        EXPECT_EQ(At(3), Rect(cell + 10, cell + 10, cell, cell));
        // Removes this round's container before the next MakeGrid creates another object with the
        // same name.
        engine::DestroyImmediate(*container);
    }
}

// Ten cells in three columns put index 9 in column 0 of row 3, at y = 3 * (100 + 10) = 330, below
// the 320 container. The needed size grows to four rows while the actual size stays 3 x 3, so the
// cells keep their 100 and the preferred height reports the overflow.
TEST_F(FlexibleGridLayoutTest, OverflowAddsRowsBelowTheBaseGrid) {
    Grid& grid = Example(MakeGrid({320, 320}, std::vector<GridVector>(10, {1, 1})));
    grid.SetChildAlignment(engine::ui::TextAnchor::UpperLeft);
    grid.overfilledBehavior = Grid::OverfilledBehavior::Overflow;
    Layout();
    Layout();  // the cell size comes from the previous pass's container
    EXPECT_EQ(At(9), Rect(0, 330, 100, 100));
    EXPECT_EQ(grid.neededGridSize, (GridVector{3, 4}));
    EXPECT_EQ(grid.actualGridSize, (GridVector{3, 3}));
    EXPECT_FLOAT_EQ(grid.preferredHeight(), 4 * 100 + 3 * 10);
    EXPECT_FLOAT_EQ(grid.GetLayoutSizes(engine::ui::Axis::Vertical).preferred, 430);
}

// No spacing is set here, and the cells come out at 300 / 3 = 100. B spans five columns and fits
// in no row, so it needs a row with nothing in it: row 0 holds A, row 1 is free. It keeps its full
// 500 and sticks out of the container. C is searched for from the start again and lands in row 0.
TEST_F(FlexibleGridLayoutTest, AChildWiderThanTheGridTakesTheStartOfAnEmptyRow) {
    Grid& grid = MakeGrid({300, 300}, {{1, 1}, {5, 1}, {1, 1}});
    grid.overfilledBehavior = Grid::OverfilledBehavior::Overflow;
    Layout();
    EXPECT_EQ(At(0), Rect(0, 0, 100, 100));
    EXPECT_EQ(At(1), Rect(0, 100, 500, 100)) << "not beside A";
    EXPECT_EQ(At(2), Rect(100, 0, 100, 100)) << "the first free cell";
}

// A has no element and takes one cell, B fills the other two of row 0. C is inactive but still
// occupies row 1, column 0, so D moves on to x = 100. Skipping inactive children would put D at x
// = 0.
TEST_F(FlexibleGridLayoutTest, ChildrenWithoutAnElementOrInactiveTakeOneCell) {
    MakeGrid({300, 300}, {{0, 0}, {2, 1}, {0, 0}, {1, 1}});
    children[2]->SetActive(false);
    Layout();
    EXPECT_EQ(At(0), Rect(0, 0, 100, 100));
    EXPECT_EQ(At(1), Rect(100, 0, 200, 100));
    EXPECT_EQ(At(3), Rect(100, 100, 100, 100)) << "the inactive child holds cell 0 of row 1";
}

// The test feeds in two sizes below one, a span and the base grid, and expects two warnings. With
// one column left, both children are 300 wide, and three rows make them 100 high.
TEST_F(FlexibleGridLayoutTest, SpansAndGridSizesBelowOneAreReadAsOne) {
    engine::LogCapture log;
    Grid& grid = MakeGrid({300, 300}, {{0, -2}, {1, 1}});
    children[0]->GetComponent<FlexibleLayoutElement>()->span = {0, -2};
    grid.baseGridSize = {0, 3};
    Layout();
    // The corrected size is written back into the field, not just used for the calculation.
    EXPECT_EQ(grid.baseGridSize, (GridVector{1, 3}));
    EXPECT_EQ(At(0), Rect(0, 0, 300, 100));
    EXPECT_EQ(At(1), Rect(0, 100, 300, 100));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "is read as at least 1 x 1"), 2);
}

// With a vertical start the bands are columns. A takes rows 0 and 1 (210 high) and B row 2 at y =
// 220, so column 0 is full. C is alone in column 1, where 320 - 100 = 220 is left over, and half
// of it gives y = 110.
TEST_F(FlexibleGridLayoutTest, AVerticalStartFillsColumnsAndCentresEachBandOfColumns) {
    Grid& grid = Example(MakeGrid({320, 320}, {{1, 2}, {1, 1}, {1, 1}}));
    grid.startAxis = Grid::StartAxis::Vertical;
    grid.SetChildAlignment(engine::ui::TextAnchor::MiddleLeft);
    Layout();
    EXPECT_EQ(At(0), Rect(0, 0, 100, 210));
    EXPECT_EQ(At(1), Rect(0, 220, 100, 100));
    EXPECT_EQ(At(2), Rect(110, 110, 100, 100)) << "a column of its own, centred on y";
}

TEST(FlexibleGridBlocks, ChildrenAcrossRowsJoinTheirBands) {
    // Rows 0, 2 and 3 apart, then one child over rows 0 to 2 joins the first two bands.
    const std::vector<CellRect> cells{{0, 0, 1, 1}, {0, 2, 1, 1}, {0, 4, 1, 1}, {1, 0, 1, 3}};
    // Element 3 covers rows 0 to 2, so it touches element 0 in row 0 and element 1 in row 2 and
    // pulls them into one band. Element 2 in row 4 stays apart. The expected order has the
    // untouched band first and the merged one after it; min and max are both inclusive rows.
    auto blocks = Grid::FindIndependantBlocks(cells, Grid::StartAxis::Horizontal).blocks;
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].elementIndexes, std::vector<int>{2});
    EXPECT_EQ(blocks[1].elementIndexes, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(blocks[1].min, 0);
    EXPECT_EQ(blocks[1].max, 2);
    // A negative width reaches to the left: {2, 2, -2, 1} covers x from 0 to 2. Together with the
    // cell at x = 3, y = 0 the box runs to x = 4 and y = 3.
    EXPECT_EQ(RectExtensions::BoundingBox(CellRect{2, 2, -2, 1}, CellRect{3, 0, 1, 1}), (CellRect{0, 0, 4, 3}));
    EXPECT_EQ(RectExtensions::GetOccupiedCells({1, 1, 2, 1}), (std::vector<GridVector>{{1, 1}, {2, 1}}));
}

// The example drawn off-screen, each child a coloured panel with its letter.
TEST(FlexibleGridPicture, TheExampleOffScreen) {
    // This test stands outside the fixture, so it owns its engine and can install the off-screen
    // backend before it creates any canvas.
    testsupport::HeadlessEngine headless;
    auto& render = headless.GetEngine().Module<engine::RenderSystem>();
    render.SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    SceneObject& root = SceneObject::CreateUI("Window");
    root.AddComponent<engine::Canvas>();
    engine::ui::ViewBuilder b(root);
    b.Panel("Background", engine::Color::FromBytes(236, 240, 246)).Stretch().End();
    // The panel is left open here, so the letter panels built in the loop become children of the
    // grid. The End after the loop closes it.
    b.Panel("Grid", engine::Color::FromBytes(200, 206, 220)).Anchor({0.5f, 0.5f}).Size({320, 320});
    const engine::Color colours[] = {engine::Color::FromBytes(220, 90, 70), engine::Color::FromBytes(70, 150, 90),
                                     engine::Color::FromBytes(70, 110, 200), engine::Color::FromBytes(230, 170, 40),
                                     engine::Color::FromBytes(150, 80, 180)};
    const GridVector spans[] = {{2, 1}, {1, 1}, {1, 2}, {1, 1}, {3, 1}};
    for (int i = 0; i < 5; ++i) {
        const std::string name(1, char('A' + i));
        // Clipped like the shop's slot views, so a hidden child shows nothing of its label.
        b.Panel(name, colours[i]).Do([&](SceneObject& o) {
            o.AddComponent<FlexibleLayoutElement>().span = spans[i];
            o.AddComponent<engine::ui::RectMask>();
        });
        b.Text("Label", name, 48).Stretch().Color(engine::Color::White()).End();
    }
    b.End();
    SceneObject& gridObject = *engine::ui::FindInView(root, "Grid");
    Grid& grid = gridObject.AddComponent<Grid>();
    grid.spacing = {10, 10};
    grid.SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
    // No rebuild is forced here. The layout has to come out of ordinary frames, as it would in the
    // running game.
    headless.Step(3);

    const std::string dir = "/tmp/FlexibleGridPicture_shots";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/flexible_grid_example.png";
    ASSERT_TRUE(render.SaveScreenshot(path));
    auto png = testsupport::PngImage::Load(path);
    ASSERT_FALSE(png.Empty());
    // Two backgrounds, four visible children and the white letters already make seven colours.
    EXPECT_GT(png.ColourCount(4), 6u);
    // The grid's top-left corner is at 200, 480 on the 720 x 1280 screen.
    auto rgb = [&](int x, int y) { return png.Pixel(200 + x, 480 + y) & 0xFFFFFFu; };
    // Compares red, green and blue separately and allows a difference below 8 of 255, so rounding
    // in the renderer does not fail the test.
    auto near = [](uint32_t px, engine::Color c) {
        auto channel = [](uint32_t v, int shift) { return int((v >> shift) & 0xFF); };
        return std::abs(channel(px, 16) - int(c.r * 255)) < 8 && std::abs(channel(px, 8) - int(c.g * 255)) < 8 &&
               std::abs(channel(px, 0) - int(c.b * 255)) < 8;
    };
    // The probes sit near the corners, away from the letters in the middle. C spans x 55 to 155
    // and y 110 to 320, so (65, 300) is inside it and (5, 300) is left of its band.
    EXPECT_TRUE(near(rgb(10, 10), colours[0])) << "A at the top left";
    EXPECT_TRUE(near(rgb(300, 10), colours[1])) << "B at the top right";
    EXPECT_TRUE(near(rgb(65, 300), colours[2])) << "C low, moved right by 55";
    EXPECT_TRUE(near(rgb(255, 200), colours[3])) << "D beside C";
    EXPECT_FALSE(near(rgb(5, 300), colours[2])) << "left of the centred band";
    // Nothing of E: the top-left corner is A's fill.
    for (int y = 2; y < 60; y += 3)
        for (int x = 2; x < 40; x += 3) ASSERT_TRUE(near(rgb(x, y), colours[0])) << x << ", " << y;
    // The pixel probes avoid the letters, so the glyphs are checked through the font set instead.
    // E is left out because it is clipped away.
    for (const char* letter : {"A", "B", "C", "D"}) {
        auto* label = engine::ui::FindInView<engine::ui::Text>(root, std::string(letter) + "/Label");
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(engine::MissingGlyphs(headless.GetEngine().Module<engine::FontSet>(), label->GetText(), label->GetStyle()).empty());
    }
}

}  // namespace
