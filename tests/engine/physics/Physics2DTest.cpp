/*
 * Tests the queries and step callbacks of Physics2D on real scene objects. Most tests place 2 x 2
 * boxes and compare the names or distances of the hits. Point queries order hits by how they are
 * drawn, with the topmost last, while rays with a direction order them by distance. The last test
 * checks when step callbacks run and what ends or pauses them.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Physics2DTest : public testsupport::EngineFixture {
protected:
    Physics2D& Physics() { return GetEngine().Module<Physics2D>(); }

    // A 2 x 2 box at `at`, optionally with a renderer on a sorting layer and order.
    SceneObject& Box(std::string name, Vec2 at, SceneObject* parent = nullptr, const char* layer = nullptr, int order = 0) {
        SceneObject& o = Create(std::move(name), parent);
        o.GetTransform().SetPosition({at.x, at.y, 0});
        o.AddComponent<BoxCollider2D>().SetSize({2, 2});
        // Without a layer no renderer is added, and the order argument has no effect.
        if (layer) {
            auto& r = o.AddComponent<SpriteRenderer>();
            r.SetSortingLayerName(layer);
            r.SetSortingOrder(order);
        }
        return o;
    }

    std::vector<std::string> NamesAt(Vec2 p, int capacity = 8) {
        std::vector<RaycastHit2D> hits(static_cast<size_t>(capacity));
        // The buffer has exactly capacity slots, and only the first n hold hits.
        int n = Physics().OverlapPoint(p, hits.data(), capacity);
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) names.push_back(hits[size_t(i)].GetSceneObject()->GetName());
        return names;
    }
    using Names = std::vector<std::string>;
};

}  // namespace

TEST_F(Physics2DTest, PointHitsComeInDrawOrderWithTheTopmostLast) {
    // Without renderers, tree order decides: later siblings and children are drawn over earlier ones.
    SceneObject& a = Box("a", {0, 0});
    Box("b", {0.5f, 0});
    Box("a-child", {0, 0.5f}, &a);
    // The child was created after b but comes before it: tree order visits a, then its children,
    // then a's next sibling.
    EXPECT_EQ(NamesAt({0.2f, 0.2f}), (Names{"a", "a-child", "b"}));

    // Renderers sort by layer first, then order; an object without one sorts as Default, order 0.
    Box("fg1", {0, 0}, nullptr, "Foreground1", -5);
    Box("tray9", {0, 0}, nullptr, "Tray", 9);
    Box("default-1", {0, 0}, nullptr, "Default", -1);
    Box("default1", {0, 0}, nullptr, "Default", 1);
    // The three boxes without renderers count as order 0, so they fall between Default -1 and
    // Default 1. The layer outranks the order, so fg1 is on top in spite of its -5.
    EXPECT_EQ(NamesAt({0.2f, 0.2f}), (Names{"default-1", "a", "a-child", "b", "default1", "tray9", "fg1"}));
    EXPECT_EQ(Physics().TopmostAt({0.2f, 0.2f}).GetSceneObject()->GetName(), "fg1");
    EXPECT_FALSE(Physics().TopmostAt({50, 50}));
}

TEST_F(Physics2DTest, ABufferOfFourTakesTheTopmostFour) {
    for (int i = 0; i < 6; ++i) Box("box" + std::to_string(i), {0, 0}, nullptr, "Default", i);
    std::array<RaycastHit2D, 4> hits;
    // Six boxes overlap but only four fit. The lowest two, box0 and box1, are dropped, and the
    // rest keep their order from bottom to top.
    int n = Physics().OverlapPoint({0, 0}, hits);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(hits[0].GetSceneObject()->GetName(), "box2");
    EXPECT_EQ(hits[3].GetSceneObject()->GetName(), "box5");
    // A ray of zero direction is the same query.
    std::array<RaycastHit2D, 4> viaRay;
    ASSERT_EQ(Physics().Raycast({0, 0}, {0, 0}, viaRay), 4);
    EXPECT_TRUE(viaRay[3].collider == hits[3].collider);
    EXPECT_EQ(Physics().OverlapPoint({0, 0}, hits.data(), 0), 0);
    // No capacity or no buffer gives 0 hits, and nothing is written.
    EXPECT_EQ(Physics().OverlapPoint({0, 0}, nullptr, 4), 0);
}

TEST_F(Physics2DTest, DisabledCollidersInactiveObjectsAndMaskedLayersAreNeverHit) {
    SceneObject& disabled = Box("disabled", {0, 0});
    disabled.GetComponent<BoxCollider2D>()->SetEnabled(false);
    SceneObject& parent = Create("parent");
    Box("under-inactive", {0, 0}, &parent);
    parent.SetActive(false);
    SceneObject& layered = Box("layer8", {0, 0});
    layered.SetLayer(8);
    SceneObject& neverAwake = Create("never-awake");
    // Made inactive before the collider is added, so the collider has not been awake at any point.
    neverAwake.SetActive(false);
    neverAwake.AddComponent<BoxCollider2D>();
    Box("plain", {0, 0});

    EXPECT_EQ(NamesAt({0, 0}), (Names{"layer8", "plain"}));
    std::array<RaycastHit2D, 4> hits;
    // The mask has one bit per layer, so this one admits only layer 8. Its complement, used below,
    // leaves only "plain".
    EXPECT_EQ(Physics().OverlapPoint({0, 0}, hits, 1u << 8), 1);
    EXPECT_TRUE(Physics().RaycastAll({-10, 0}, {1, 0}, Physics2D::kInfinity, ~(1u << 8)).size() == 1);

    parent.SetActive(true);
    disabled.GetComponent<BoxCollider2D>()->SetEnabled(true);
    // The box under the parent and the one switched on again join the two from before. The object
    // "never-awake" is still inactive.
    EXPECT_EQ(NamesAt({0, 0}).size(), 4u);
    DestroyImmediate(disabled);
    EXPECT_EQ(NamesAt({0, 0}).size(), 3u);
}

TEST_F(Physics2DTest, DirectionalRayGivesEveryHitByDistance) {
    // On a front layer but further away, so it would come in the wrong place if rays sorted by
    // drawing order.
    Box("far", {10, 0}, nullptr, "Foreground2");
    Box("near", {4, 0});
    Box("off-line", {7, 5});
    Box("behind", {-5, 0});
    auto hits = Physics().RaycastAll({0, 0}, {2, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].GetSceneObject()->GetName(), "near");
    // The box at x = 4 starts at 3, and the one at x = 10 starts at 9. The direction's length of 2
    // does not change the distances.
    EXPECT_NEAR(hits[0].distance, 3, 1e-4);
    EXPECT_NEAR(hits[0].point.x, 3, 1e-4);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-5);
    EXPECT_EQ(hits[1].GetSceneObject()->GetName(), "far");
    EXPECT_NEAR(hits[1].distance, 9, 1e-4);

    EXPECT_EQ(Physics().RaycastAll({0, 0}, {1, 0}, 5).size(), 1u);  // the far box is out of reach
    // With a single slot a ray keeps the nearest hit, whereas a point query keeps the topmost
    // ones.
    std::array<RaycastHit2D, 1> nearest;
    ASSERT_EQ(Physics().Raycast({0, 0}, {1, 0}, nearest), 1);
    EXPECT_EQ(nearest[0].GetSceneObject()->GetName(), "near");
}

TEST_F(Physics2DTest, CollidersFollowTheirTransformSizeAndOffset) {
    SceneObject& parent = Create("parent");
    parent.GetTransform().SetLocalScale(Vec3{2, 1, 1});
    SceneObject& o = Box("turned", {0, 0}, &parent);
    auto& box = *o.GetComponent<BoxCollider2D>();
    box.SetSize({1, 4});
    box.SetOffset({0, 1});
    o.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // Local box x -0.5..0.5, y -1..3; turned 90 degrees it spans x -3..1, y -0.5..0.5; then the parent doubles x.
    EXPECT_NEAR(box.GetBounds().xMin(), -6, 1e-4);
    EXPECT_NEAR(box.GetBounds().xMax(), 2, 1e-4);
    EXPECT_NEAR(box.GetBounds().yMax(), 0.5f, 1e-4);
    EXPECT_EQ(NamesAt({-5.5f, 0.2f}), (Names{"turned"}));
    // Left unturned, the box would cover this point, so an empty result shows that the rotation
    // counts in the query too.
    EXPECT_TRUE(NamesAt({0, 1}).empty());
}

TEST_F(Physics2DTest, StepCallbacksRunOncePerFrameBeforeUpdateWhileTheirOwnerLasts) {
    struct Probe : Component {
        std::vector<std::string>* log = nullptr;
        void Update() override { log->push_back("update"); }
    };
    std::vector<std::string> log;
    SceneObject& o = Create("stepper");
    auto& probe = o.AddComponent<Probe>();
    // Set before the first Step, because Update writes through it without a check.
    probe.log = &log;
    // The component is itself the owner of the callback, so its enabled state decides whether the
    // callback runs.
    Physics().AddStepCallback(probe, [&] { log.push_back("step"); });
    {
        // This owner lasts for a single Step, so "owned" appears once and is gone from the later
        // frames.
        Lifetime owner;
        Physics().AddStepCallback(owner, [&] { log.push_back("owned"); });
        Step();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"step", "owned", "update"}));
    log.clear();
    // Disabling the owner stops its callback as well as its Update. Enabling it brings both back
    // without registering again.
    probe.SetEnabled(false);
    Step();
    EXPECT_TRUE(log.empty());
    probe.SetEnabled(true);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"step", "update"}));
}
