/*
 * Pins the results and edge cases of small helpers for vectors, colours, bounds, layers, line and
 * circle tests, components and layouts. The plain tests pass values to static functions and
 * compare the results. The SceneHelpersTest cases build objects through the engine fixture and
 * call Step() where an effect, such as a deferred destruction, lands only later.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Bounds.h"
#include "engine/Log.h"
#include "engine/render/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/ui/LineCircleIntersection.h"
#include "foundation/util/BoundsExtension.h"
#include "foundation/util/ColorExtension.h"
#include "foundation/util/ComponentExtensions.h"
#include "foundation/util/SceneObjectExtension.h"
#include "foundation/util/TransformExtension.h"
#include "foundation/util/VectorExtension.h"
#include "support/GameEngineFixture.h"

using engine::Bounds;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using namespace kinloom;

TEST(VectorExtensionTest, CopiesWithOnePartReplaced) {
    const Vec3 v{1, -2, 3};
    EXPECT_EQ(VectorExtension::NewX(v, 9), Vec3(9, -2, 3));
    EXPECT_EQ(VectorExtension::NewY(v, 9), Vec3(1, 9, 3));
    EXPECT_EQ(VectorExtension::NewZ(v, 9), Vec3(1, -2, 9));
    // Takes x and y from the second vector and keeps z from the first: (7, 8) with 3.
    EXPECT_EQ(VectorExtension::NewXY(v, Vec3{7, 8, 9}), Vec3(7, 8, 3));
    EXPECT_EQ(VectorExtension::NewAbs(Vec3{-1, 2, -3}), Vec3(1, 2, 3));
    EXPECT_EQ(VectorExtension::NewX(Vec2{1, 2}, 5), Vec2(5, 2));
    EXPECT_EQ(VectorExtension::NewY(Vec2{1, 2}, 5), Vec2(1, 5));
    EXPECT_EQ(VectorExtension::NewAbs(Vec2{-1, -2}), Vec2(1, 2));
}

TEST(VectorExtensionTest, TotalDistanceOfAPath) {
    const std::vector<Vec3> path{{0, 0, 0}, {3, 4, 0}, {3, 4, 12}};
    // The legs are 5 long (3 and 4 in the plane) and 12 long (along z), 17 in all. A path of one
    // point or none has no leg and gives 0.
    EXPECT_FLOAT_EQ(VectorExtension::TotalDistance(path), 17);
    EXPECT_EQ(VectorExtension::TotalDistance(std::vector<Vec3>{{5, 5, 5}}), 0);
    EXPECT_EQ(VectorExtension::TotalDistance({}), 0);
}

TEST(ColorExtensionTest, ChannelsReplaced) {
    const Color half{0.1f, 0.2f, 0.3f, 0.5f};
    // Only the colour channels come from the second argument; the alpha of 0.5 stays.
    EXPECT_EQ(ColorExtension::NewRGB(half, Color{1, 0, 0, 1}), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(ColorExtension::NewAlpha(half, 0.9f), Color(0.1f, 0.2f, 0.3f, 0.9f));
    EXPECT_EQ(ColorExtension::NewDarken(half, 0), half);
    // An amount of 0.5 halves red from 1 to 0.5 and green from 0.5 to 0.25, while alpha is left
    // alone.
    Color dark = ColorExtension::NewDarken(Color{1, 0.5f, 0, 0.7f}, 0.5f);
    EXPECT_FLOAT_EQ(dark.r, 0.5f);
    EXPECT_FLOAT_EQ(dark.g, 0.25f);
    EXPECT_EQ(dark.a, 0.7f);
}

TEST(BoundsExtensionTest, UnionOfBoxes) {
    const Bounds one{{1, 2, 3}, {0.5f, 0.5f, 0.5f}};
    EXPECT_EQ(BoundsExtension::GetBounds(std::vector<Bounds>{one}), one);
    // Extents are half sizes, so the boxes span -1 to 1 and 3 to 5 in x. Their union spans -1 to
    // 5, which is centre 2 and extent 3.
    Bounds u = BoundsExtension::GetBounds(std::vector<Bounds>{{{0, 0, 0}, {1, 1, 1}}, {{4, 0, 0}, {1, 1, 1}}});
    EXPECT_EQ(u.center, Vec3(2, 0, 0));
    EXPECT_EQ(u.extents, Vec3(3, 1, 1));
    engine::LogCapture log;
    // An empty list is not an error: it gives a default Bounds and one warning.
    EXPECT_EQ(BoundsExtension::GetBounds({}), Bounds{});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "GetBounds"), 1);
}

TEST(SceneObjectExtensionTest, LayerBits) {
    struct Case { int mask, layer; bool same; };
    // The layer number wraps at 32, so 37 tests bit 5 and -32 tests bit 0. Layer 31 is expected
    // not to match, even with a mask of -1, which has all bits set.
    for (auto c : {Case{1 << 5, 5, true}, Case{1 << 5, 37, true}, Case{1 << 5, 4, false}, Case{-1, 31, false},
                   Case{-1, 30, true}, Case{0, 0, false}, Case{1, -32, true}}) {
        EXPECT_EQ(SceneObjectExtension::IsSameLayer(c.mask, c.layer), c.same) << c.mask << " " << c.layer;
    }
}

TEST(LineCircleIntersectionTest, TheUnboundedLineAndTheThickOutline) {
    using L = LineCircleIntersection;
    // The circle sits at x = 5, well past the end at x = 1, but is only 0.5 from the line carried
    // on, within the radius of 1. The next case is 1.5 away and misses.
    EXPECT_TRUE(L::DoesLineSegmentIntersectCircle({0, 0, 0}, {1, 0, 0}, {5, 0.5f, 0}, 1));
    EXPECT_FALSE(L::DoesLineSegmentIntersectCircle({0, 0, 0}, {1, 0, 0}, {5, 1.5f, 0}, 1));
    EXPECT_TRUE(L::DoesLineSegmentIntersectCircle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1));  // touching counts
    // The outline opens across the line and the up axis (in z for a line along x), and its pairs are tested
    // as unbounded lines: the diagonal from (0,0,-1) to (10,0,1) of a line 2 thick runs on through (20,0,3).
    EXPECT_TRUE(L::DoesLineIntersectCircle({0, 0, 0}, {10, 0, 0}, 2, {20, 0, 3}, 0.5f));
    // With a thickness of 0.5 the same diagonal runs from z = -0.25 to 0.25 and reaches only z =
    // 0.75 at x = 20, more than 2 away from the circle's centre.
    EXPECT_FALSE(L::DoesLineIntersectCircle({0, 0, 0}, {10, 0, 0}, 0.5f, {20, 0, 3}, 0.5f));
    // An upright line (along the up axis) is still the line through its ends, not a hit on every circle.
    EXPECT_FALSE(L::DoesLineIntersectCircle({0, -3, 0}, {0, 3, 0}, 0.08f, {5, 0, 0}, 0.7f));
    // The centre is 0.5 from the line, inside the radius of 0.7, and counts although y = 9 lies
    // past the end at y = 3.
    EXPECT_TRUE(L::DoesLineIntersectCircle({0, -3, 0}, {0, 3, 0}, 0.08f, {0.5f, 9, 0}, 0.7f));
    // Equal ends give no direction, so the test becomes the distance to that point: about 5.66
    // here, which misses, and 0.5 in the next case, which hits.
    EXPECT_FALSE(L::DoesLineSegmentIntersectCircle({1, 1, 0}, {1, 1, 0}, {5, 5, 0}, 1));
    EXPECT_TRUE(L::DoesLineSegmentIntersectCircle({1, 1, 0}, {1, 1, 0}, {1.5f, 1, 0}, 1));
}

namespace {
// Empty tags for component lookups. Marker is the one the tests add; Other is never added, so each
// search for it must come back empty.
class Marker : public engine::Component {};
class Other : public engine::Component {};
}  // namespace

class SceneHelpersTest : public testsupport::GameEngineFixture {};

TEST_F(SceneHelpersTest, GetInParentRecursiveLooksAtABoundedNumberOfNodes) {
    SceneObject& root = Create("root");
    SceneObject& mid = Create("mid", &root);
    SceneObject& leaf = Create("leaf", &mid);
    root.AddComponent<Marker>();
    // The limit counts the starting node too: leaf is 1, mid is 2 and root is 3, so 3 is the first
    // limit that finds the Marker.
    EXPECT_EQ(TransformExtension::GetInParentRecursive<Marker>(leaf.GetTransform(), 1), nullptr);
    EXPECT_EQ(TransformExtension::GetInParentRecursive<Marker>(leaf.GetTransform(), 2), nullptr);
    EXPECT_NE(TransformExtension::GetInParentRecursive<Marker>(leaf.GetTransform(), 3), nullptr);
    EXPECT_NE(TransformExtension::GetInParentRecursive<Marker>(leaf.GetTransform(), 50), nullptr);
    EXPECT_EQ(TransformExtension::GetInParentRecursive<Other>(leaf.GetTransform(), 50), nullptr);
    // With a limit of 0 even the starting node is not looked at, although root does hold a Marker.
    EXPECT_EQ(TransformExtension::GetInParentRecursive<Marker>(root.GetTransform(), 0), nullptr);
}

TEST_F(SceneHelpersTest, DestroyChildrenLaterOrAtOnce) {
    SceneObject& parent = Create("parent");
    for (int i = 0; i < 3; ++i) Create("child", &parent);
    // Held as a Ref because it compares equal to null once the object is destroyed, which the
    // check after Step() needs.
    engine::Ref<SceneObject> first = parent.GetTransform().GetChild(0)->GetSceneObject();
    TransformExtension::DestroyAllChilds(parent.GetTransform());
    EXPECT_TRUE(first.IsDestroying());
    // The deferred form only marks the children; they stay attached and counted until the next
    // step.
    EXPECT_EQ(parent.GetTransform().ChildCount(), 3);
    Step();
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);

    for (int i = 0; i < 3; ++i) Create("child", &parent);
    TransformExtension::DestroyImmediateAllChilds(parent.GetTransform());
    // No Step() comes before this check: the immediate form must have detached the children by the
    // time it returns.
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
}

TEST_F(SceneHelpersTest, GetOrAddAndSafeRemove) {
    SceneObject& o = Create("o");
    Marker& m = SceneObjectExtension::GetOrAddComponent<Marker>(o);
    // Compares addresses, so a second component of the same type would fail here.
    EXPECT_EQ(&SceneObjectExtension::GetOrAddComponent<Marker>(o), &m);
    EXPECT_FALSE(SceneObjectExtension::SafeRemoveComponent<Other>(o));
    EXPECT_EQ(o.GetComponent<Marker>(), &m);
    EXPECT_TRUE(SceneObjectExtension::SafeRemoveComponent<Marker>(o));
    // The removal reported as true takes effect with the step, so the lookup comes after it.
    Step();
    EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
    o.SetLayer(5);
    // The result is the mask bit, not the layer number: layer 5 gives 1 << 5, which is 32.
    EXPECT_EQ(SceneObjectExtension::GetPowerOfTwoLayer(o), 32);
}

namespace {
// Counts the callbacks, so a setter that writes an unchanged value would show up as an extra call.
// Adding the component already accounts for the first enable.
class EnableCounter : public engine::Component {
public:
    int enables = 0, disables = 0;

protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};
}  // namespace

TEST_F(SceneHelpersTest, NullTolerantSetters) {
    SceneObject& o = Create("o");
    auto& counter = o.AddComponent<EnableCounter>();
    ASSERT_EQ(counter.enables, 1);
    ComponentExtensions::TrySetEnabled(&counter, true);
    EXPECT_EQ(counter.enables, 1);  // unchanged value: untouched
    ComponentExtensions::TrySetEnabled(&counter, false);
    EXPECT_EQ(counter.disables, 1);

    auto& group = o.AddComponent<engine::CanvasGroup>();
    // Visibility is three settings that move together: alpha, interactable and blocking of
    // raycasts.
    ComponentExtensions::TrySetVisible(&group, false);
    EXPECT_EQ(group.GetAlpha(), 0);
    EXPECT_FALSE(group.GetInteractable());
    EXPECT_FALSE(group.GetBlocksRaycasts());
    ComponentExtensions::TrySetVisible(&group, true);
    EXPECT_EQ(group.GetAlpha(), 1);
    EXPECT_TRUE(group.GetInteractable() && group.GetBlocksRaycasts());

    ComponentExtensions::TrySetActive(&o, false);
    EXPECT_FALSE(o.IsActiveSelf());

    // Missing and destroyed targets are ignored.
    engine::Ref<SceneObject> gone = Create("gone");
    engine::Ref<engine::CanvasGroup> goneGroup = &gone->AddComponent<engine::CanvasGroup>();
    engine::DestroyImmediate(*gone);
    // Nothing is asserted from here on; the test passes if the calls return without touching a
    // missing target.
    ComponentExtensions::TrySetActive(gone, true);
    ComponentExtensions::TrySetVisible(goneGroup, false);
    ComponentExtensions::TrySetEnabled(nullptr, true);
    ComponentExtensions::TrySetVisible(nullptr, true);
}

TEST_F(SceneHelpersTest, ForceRebuildLayoutsPlacesChildrenNow) {
    SceneObject& panel = SceneObject::CreateUI("panel");
    auto& group = panel.AddComponent<engine::ui::VerticalLayoutGroup>();
    (void)group;
    SceneObject& a = SceneObject::CreateUI("a", &panel);
    SceneObject& b = SceneObject::CreateUI("b", &panel);
    a.AddComponent<engine::ui::LayoutElement>().SetPreferredHeight(40).SetMinHeight(40);
    b.AddComponent<engine::ui::LayoutElement>().SetPreferredHeight(40).SetMinHeight(40);
    // No Step() runs in this test, so the move seen below comes from the rebuild call itself.
    Vec2 before = b.GetRectTransform()->GetAnchoredPosition();
    // The null entry comes first to show that it is skipped and does not end the loop before the
    // panel.
    engine::RectTransform* rts[] = {nullptr, panel.GetRectTransform()};
    TransformExtension::ForceRebuildLayouts(rts);
    EXPECT_NE(b.GetRectTransform()->GetAnchoredPosition(), before);
    EXPECT_NE(a.GetRectTransform()->GetAnchoredPosition(), b.GetRectTransform()->GetAnchoredPosition());
}
