#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/LayoutGroup.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A rect's corners in its root's space (the roots here sit at the origin, unrotated, unscaled).
Rect Placed(SceneObject& o) {
    auto c = o.GetRectTransform()->GetWorldCorners();
    return Rect::MinMax(c[0].xy(), c[2].xy());
}

SceneObject& Container(Vec2 size) {
    SceneObject& o = SceneObject::CreateUI("Container");
    o.GetRectTransform()->SetSizeDelta(size);
    return o;
}

SceneObject& Child(SceneObject& parent, std::string name, float prefW, float prefH) {
    SceneObject& o = SceneObject::CreateUI(std::move(name), &parent);
    o.AddComponent<LayoutElement>().SetPreferredWidth(prefW).SetPreferredHeight(prefH);
    return o;
}

}  // namespace

TEST(Layout, VerticalGroupPlacesChildrenByPaddingAndSpacing) {
    Engine engine;
    // 300 x 500, centred on the origin: x -150..150, y -250..250.
    SceneObject& box = Container({300, 500});
    box.AddComponent<VerticalLayoutGroup>()
        .SetSpacing(5)
        .SetControlChildSize(true, true)
        .SetChildForceExpand(true, false)
        .SetPadding({.left = 10, .right = 20, .top = 30, .bottom = 40});
    SceneObject& a = Child(box, "A", 100, 50);
    SceneObject& b = Child(box, "B", 100, 70);
    SceneObject& off = Child(box, "Off", 100, 999);
    off.SetActive(false);
    SceneObject& free = Child(box, "Free", 100, 999);
    free.GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    free.GetRectTransform()->SetAnchoredPosition({7, 8});
    SceneObject& c = Child(box, "C", 100, 40);
    c.GetRectTransform()->SetPivot({0, 0});  // the pivot does not move where a child goes

    LayoutRebuilder::ForceRebuild(*box.GetRectTransform());
    // Width 300 - 10 - 20 = 270 from x -140; heights from the top, 250 - 30 = 220, with 5 between.
    EXPECT_EQ(Placed(a), Rect::MinMax({-140, 170}, {130, 220}));
    EXPECT_EQ(Placed(b), Rect::MinMax({-140, 95}, {130, 165}));
    EXPECT_EQ(Placed(c), Rect::MinMax({-140, 50}, {130, 90}));
    EXPECT_EQ(free.GetRectTransform()->GetAnchoredPosition(), (Vec2{7, 8}));
    // It asks for the padding, the children and the gaps.
    EXPECT_EQ(box.GetComponent<VerticalLayoutGroup>()->GetLayoutSizes(Axis::Vertical).preferred,
              30 + 50 + 5 + 70 + 5 + 40 + 40);
}

TEST(Layout, HorizontalGroupSharesSpareRoomByFlexibleWeight) {
    Engine engine;
    SceneObject& row = Container({400, 100});
    row.AddComponent<HorizontalLayoutGroup>().SetSpacing(10).SetControlChildSize(true, false);
    SceneObject& fixed = Child(row, "Fixed", 100, 50);
    SceneObject& one = Child(row, "One", 50, 50);
    one.GetComponent<LayoutElement>()->SetFlexibleWidth(1);
    SceneObject& three = Child(row, "Three", 50, 50);
    three.GetComponent<LayoutElement>()->SetFlexibleWidth(3);
    LayoutRebuilder::ForceRebuild(*row.GetRectTransform());
    // 400 - 20 of gaps - 200 preferred = 180 spare: 45 and 135.
    EXPECT_EQ(Placed(fixed).width, 100);
    EXPECT_EQ(Placed(one), Rect::MinMax({-90, -50}, {5, 50}));
    EXPECT_EQ(Placed(three).width, 185);
    EXPECT_EQ(Placed(three).xMax(), 200);
}

TEST(Layout, GridWithFixedColumnsWraps) {
    Engine engine;
    SceneObject& grid = Container({600, 600});
    grid.AddComponent<GridLayoutGroup>()
        .SetCellSize({100, 80})
        .SetSpacing({10, 20})
        .SetConstraint(GridConstraint::FixedColumnCount, 3)
        .SetPadding(Padding::All(5));
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(&SceneObject::CreateUI("Cell" + std::to_string(i), &grid));
    LayoutRebuilder::ForceRebuild(*grid.GetRectTransform());
    // Top-left at (-300, 300), padded by 5.
    EXPECT_EQ(Placed(*cells[0]), Rect::MinMax({-295, 215}, {-195, 295}));
    EXPECT_EQ(Placed(*cells[2]).x, -295 + 2 * 110);
    EXPECT_EQ(Placed(*cells[3]), Rect::MinMax({-295, 115}, {-195, 195}));  // wrapped to the second row
    EXPECT_EQ(Placed(*cells[6]), Rect::MinMax({-295, 15}, {-195, 95}));
}

TEST(Layout, ContentSizeFitterGrowsTheContentAsRowsArrive) {
    Engine engine;
    SceneObject& content = Container({300, 10});
    content.GetRectTransform()->SetPivot({0.5f, 1});
    content.AddComponent<VerticalLayoutGroup>().SetSpacing(10).SetControlChildSize(true, true);
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) Child(content, "Row" + std::to_string(i), 0, 40);
    LayoutRebuilder::ForceRebuild(*content.GetRectTransform());
    EXPECT_EQ(content.GetRectTransform()->GetSize().y, 3 * 40 + 2 * 10);

    // Rows added later are picked up by the layout phase, with nothing marked by hand.
    for (int i = 3; i < 5; ++i) SceneObject::CreateUI("Row" + std::to_string(i), &content);
    engine.GetApplication().Step();
    // The new rows ask for no height; only their gaps add up.
    EXPECT_EQ(content.GetRectTransform()->GetSize().y, 3 * 40 + 4 * 10);
    SceneObject& last = *content.FindChild("Row4");
    EXPECT_EQ(Placed(last).yMin(), -(3 * 40 + 4 * 10));
}
