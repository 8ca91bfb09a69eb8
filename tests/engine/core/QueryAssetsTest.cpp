/*
 * Checks how components and objects are looked up, and how assets are loaded by key. The query
 * tests build a small tree and vary activity, enabled state and tags to pin down what a search
 * visits. The asset tests register one working loader, one that yields nothing and a window
 * prefab, then compare statuses, cached results and the moment at which callbacks run.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/Assets.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
struct Marker : Component {
    explicit Marker(int id_ = 0) : id(id_) {}
    int id;
};
struct Sprite {
    std::string name;
};
}  // namespace

class QueryTest : public testsupport::EngineFixture {};

TEST_F(QueryTest, ComponentsInTreeOrderInParentsWithALimitByTagAndInTheScene) {
    SceneObject& root = Create("root");
    SceneObject& a = Create("a", &root);
    SceneObject& a1 = Create("a1", &a);
    SceneObject& b = Create("b", &root);
    a1.AddComponent<Marker>(1);
    b.AddComponent<Marker>(2);
    a.AddComponent<Marker>(3);
    auto ids = [](const std::vector<Marker*>& ms) {
        std::vector<int> out;
        for (Marker* m : ms) out.push_back(m->id);
        return out;
    };
    // The order is depth first with a parent before its children: a, a1, b. The markers were added
    // in the order 1, 2, 3, so the result does not follow creation.
    EXPECT_EQ(ids(root.GetComponentsInChildren<Marker>()), (std::vector<int>{3, 1, 2}));
    a.SetActive(false);
    // Switching off a hides a1 as well, since a search without the flag skips the whole inactive
    // branch.
    EXPECT_EQ(ids(root.GetComponentsInChildren<Marker>()), (std::vector<int>{2}));
    EXPECT_EQ(ids(root.GetComponentsInChildren<Marker>(true)), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(root.GetComponentInChildren<Marker>()->id, 2);
    a.SetActive(true);

    root.AddComponent<Marker>(9);
    // The search begins at the object itself, so a1's own marker wins over those on a and root.
    EXPECT_EQ(a1.GetComponentInParent<Marker>()->id, 1);
    a1.GetComponent<Marker>()->SetEnabled(false);  // disabled still counts: it exists
    EXPECT_EQ(a1.GetComponentInParent<Marker>()->id, 1);
    DestroyImmediate(*a1.GetComponent<Marker>());
    DestroyImmediate(*a.GetComponent<Marker>());
    // The limit counts the starting object: 2 covers a1 and a, which have no marker left, while 3
    // reaches root and its 9.
    EXPECT_EQ(a1.GetComponentInParent<Marker>(2), nullptr);
    EXPECT_EQ(a1.GetComponentInParent<Marker>(3)->id, 9);
    // Marker 2 on b was added before 9, but root comes first in the tree.
    EXPECT_EQ(GetWorld().FindFirstObjectOfType<Marker>()->id, 9);

    b.SetTag("PersonSlot");
    Create("cam").SetTag("MainCamera");
    EXPECT_EQ(GetWorld().FindWithTag("PersonSlot"), &b);
    EXPECT_EQ(GetWorld().FindMainCameraObject()->GetName(), "cam");
    b.SetActive(false);
    EXPECT_EQ(GetWorld().FindWithTag("PersonSlot"), nullptr);
    // The marker with id 3 was destroyed above, so this adds a new one with the default id 0.
    EXPECT_EQ(a.GetOrAddComponent<Marker>().id, 0);
    EXPECT_TRUE(a.RemoveComponent<Marker>());
    Step();
    EXPECT_EQ(a.GetComponent<Marker>(), nullptr);
}

class AssetsTest : public testsupport::EngineFixture {
protected:
    AssetsTest() {
        Assets& assets = GetEngine().GetAssets();
        assets.Add<Sprite>("Hint", [this] {
            ++loads;
            return std::make_shared<Sprite>(Sprite{"Hint"});
        });
        // A known key whose loader returns null must report Failed, which keeps it apart from the
        // NotFound of an unregistered key.
        assets.Add<Sprite>("Broken", [] { return std::shared_ptr<Sprite>(); });
        GetEngine().GetRegistry().AddWindow(Prefab{"VictoryWindow", [](SceneObject&) {}});
    }
    // Counts runs of the Hint loader; staying at 1 after a second Load proves that the result was
    // cached.
    int loads = 0;
    Lifetime owner;
};

TEST_F(AssetsTest, SyncLoadsTellNotFoundFromFailedAndCache) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    Assets& assets = GetEngine().GetAssets();
    AssetStatus st;
    EXPECT_EQ(assets.Load<Sprite>("Hint", &st)->name, "Hint");
    EXPECT_EQ(st, AssetStatus::Succeeded);
    assets.Load<Sprite>("Hint");
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(assets.Load<Sprite>("Nope", &st), nullptr);
    EXPECT_EQ(st, AssetStatus::NotFound);
    EXPECT_EQ(assets.Load<Sprite>("Broken", &st), nullptr);
    EXPECT_EQ(st, AssetStatus::Failed);
    EXPECT_EQ(assets.Load<Prefab>("Hint", &st), nullptr);  // wrong type
    EXPECT_EQ(st, AssetStatus::Failed);
    EXPECT_EQ(assets.Load<Prefab>("VictoryWindow")->key, "VictoryWindow");
    Log::SetConsoleEnabled(true);
}

TEST_F(AssetsTest, AsyncLoadsCompleteAtALaterTaskPhaseAndReleaseDropsCallbacks) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    Assets& assets = GetEngine().GetAssets();
    auto hint = assets.LoadAsync<Sprite>("Hint");
    auto nope = assets.LoadAsync<Sprite>("Nope");
    auto released = assets.LoadAsync<Sprite>("Hint");
    std::vector<std::string> done;
    hint.OnCompleted(owner, [&] { done.push_back("hint " + hint.Get()->name); });
    nope.OnCompleted(owner, [&] { done.push_back(std::string("nope ") + AssetStatusName(nope.Status())); });
    released.OnCompleted(owner, [&] { done.push_back("released"); });
    // Shares its key with hint, so this also shows that releasing one handle leaves the other's
    // load and callback alone.
    released.Release();
    EXPECT_FALSE(hint.IsDone());
    Step();
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(done, (std::vector<std::string>{"hint Hint", "nope not found"}));
    EXPECT_FALSE(released.IsValid());
    bool late = false;
    hint.OnCompleted(owner, [&] { late = true; });  // already done: at once
    EXPECT_TRUE(late);
}

TEST_F(QueryTest, RefsHashByIdentity) {
    SceneObject& a = Create("a");
    std::unordered_set<Ref<SceneObject>> set{Ref<SceneObject>(a), Ref<SceneObject>(a), Ref<SceneObject>(Create("b"))};
    // Two refs to a collapse into one entry, leaving a and b.
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(set.count(Ref<SceneObject>(a)), 1u);
}
