/*
 * Checks transform arithmetic against positions worked out by hand, along with the hierarchy rules
 * that go with it. The cases cover world and local space across a change of parent, sibling order
 * and path lookup, activity inherited from above, and rectangles laid out from anchors, pivot and
 * offsets.
 */
#include <gtest/gtest.h>

#include "engine/RectTransform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Rotation leaves small rounding errors, so components are compared within 0.0001 rather than
// exactly.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
void ExpectNear(Vec2 a, Vec2 b) { ExpectNear(Vec3{a}, Vec3{b}); }
}  // namespace

class TransformTest : public testsupport::EngineFixture {};

TEST_F(TransformTest, WorldFollowsParentsAndReparentingKeepsOrResetsIt) {
    Transform& parent = Create("parent").GetTransform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale(2);
    Transform& child = Create("child", &parent.GetSceneObject()).GetTransform();
    child.SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then offset: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2)
    // and moves by 10 to (10, 2).
    ExpectNear(child.GetPosition(), {10, 2, 0});
    EXPECT_FLOAT_EQ(child.GetEulerAngles().z, 90);
    ExpectNear(child.InverseTransformPoint(child.GetPosition()), {0, 0, 0});

    Transform& other = Create("other").GetTransform();
    other.SetLocalPosition({-5, 5, 0});
    // With true the world pose is kept and the local one recomputed: (10, 2) minus (-5, 5) gives
    // (15, -3).
    child.SetParent(&other, true);
    ExpectNear(child.GetPosition(), {10, 2, 0});
    EXPECT_FLOAT_EQ(child.GetEulerAngles().z, 90);
    ExpectNear(child.GetLossyScale(), {2, 2, 2});
    ExpectNear(child.GetLocalPosition(), {15, -3, 0});

    // With false the local values are kept, so the child jumps: (15, -3) doubles to (30, -6),
    // turns to (6, 30) and lands at (16, 30).
    child.SetParent(&parent, false);
    ExpectNear(child.GetLocalPosition(), {15, -3, 0});
    ExpectNear(child.GetPosition(), {16, 30, 0});

    child.SetPosition({0, 0, 0});
    ExpectNear(child.GetPosition(), {0, 0, 0});
}

TEST_F(TransformTest, SiblingOrderAndPathsAndCycleRefused) {
    SceneObject& root = Create("root");
    SceneObject& a = Create("a", &root);
    SceneObject& b = Create("b", &root);
    SceneObject& c = Create("c", &b);
    c.GetTransform().SetSiblingIndex(0);
    b.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(root.GetTransform().GetChild(0), &b.GetTransform());
    EXPECT_EQ(a.GetTransform().GetSiblingIndex(), 1);
    // A child path starts below the object it is called on, while the world's path includes the
    // root's name.
    EXPECT_EQ(root.FindChild("b/c"), &c);
    EXPECT_EQ(GetWorld().Find("root/b/c"), &c);
    LogCapture log;
    Log::SetConsoleEnabled(false);
    // Root would become a child of its own grandchild. The call is refused with one error and the
    // tree stays as it was.
    root.GetTransform().SetParent(&c.GetTransform());
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(root.GetParent(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(TransformTest, ActiveInHierarchyFollowsParentsAndReparenting) {
    SceneObject& root = Create("root");
    SceneObject& child = Create("child", &root);
    SceneObject& loose = Create("loose");
    root.SetActive(false);
    EXPECT_TRUE(child.IsActiveSelf());
    EXPECT_FALSE(child.IsActiveInHierarchy());
    child.GetTransform().SetParent(&loose.GetTransform());
    EXPECT_TRUE(child.IsActiveInHierarchy());
    // The child is reached through loose: nothing is called on it, yet it turns inactive with its
    // new ancestor.
    loose.GetTransform().SetParent(&root.GetTransform());
    EXPECT_FALSE(child.IsActiveInHierarchy());
}

TEST_F(TransformTest, RectAnchorsPivotAndOffsets) {
    SceneObject& canvas = SceneObject::CreateUI("canvas");
    RectTransform& c = *canvas.GetRectTransform();
    c.SetSizeDelta({720, 1280});
    SceneObject& panel = SceneObject::CreateUI("panel", &canvas);
    RectTransform& p = *panel.GetRectTransform();
    // Stretched over the lower half, 10 px in from each side.
    p.SetAnchors({0, 0}, {1, 0.5f});
    p.SetOffsetMin({10, 10});
    p.SetOffsetMax({-10, -10});
    // The canvas is centred on the origin, so its lower half spans (-360, -640) to (360, 0).
    // Taking 10 off each side leaves 700 by 620.
    EXPECT_EQ(p.GetRect().Size(), (Vec2{700, 620}));
    auto corners = p.GetWorldCorners();
    ExpectNear(corners[0], {-350, -630, 0});
    ExpectNear(corners[2], {350, -10, 0});
    ExpectNear(p.GetOffsetMin(), {10, 10});
    ExpectNear(p.GetOffsetMax(), {-10, -10});

    // A fixed-size button at the top-right corner, pivot at its own top-right.
    SceneObject& button = SceneObject::CreateUI("button", &canvas);
    RectTransform& b = *button.GetRectTransform();
    b.SetAnchors({1, 1}, {1, 1});
    b.SetPivot({1, 1});
    b.SetSizeDelta({100, 50});
    b.SetAnchoredPosition({-20, -20});
    // The canvas corner (360, 640) plus (-20, -20). As the pivot is the button's own top-right,
    // its lower-left lies at (240, 570).
    ExpectNear(b.GetPosition(), {340, 620, 0});
    ExpectNear(b.GetWorldCorners()[0], {240, 570, 0});
    Vec2 local;
    EXPECT_TRUE(b.ScreenPointToLocalPoint({300, 600}, nullptr, local));
    // Local points are measured from the pivot: (300, 600) minus (340, 620).
    ExpectNear(local, {-40, -20});
    EXPECT_TRUE(b.ContainsScreenPoint({300, 600}, nullptr));
    EXPECT_FALSE(b.ContainsScreenPoint({200, 600}, nullptr));

    // The canvas growing moves the anchored button with its corner.
    c.SetSizeDelta({800, 1280});
    // The right edge moves from 360 to 400, and the button keeps its distance of 20.
    ExpectNear(b.GetPosition(), {380, 620, 0});
    b.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 60);
    EXPECT_FLOAT_EQ(b.GetRect().width, 60);
}
