/*
 * Checks how Instantiate copies live objects and builds prefabs. A live component is copied by its
 * own CloneInto, which adds a new component to the copy, carries the fields over and passes its
 * references to a RefRemap. References to things inside the copied tree then lead to their copies,
 * those to things outside stay as they were, and Awake runs after that. Prefabs instead build new
 * objects with a function and are looked up by name in the engine's registry.
 */
#include <gtest/gtest.h>

#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Registry.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Holds a reference of each form handed to the remap here: to an object, to a component and in a
// list. It also notes what Awake saw.
class Link : public Component {
public:
    Ref<SceneObject> target;
    Ref<Link> peer;
    std::vector<Ref<SceneObject>> list;
    int value = 0;
    // Left out of CloneInto on purpose of the count: a copy starts at 0, so the value tells of its
    // own wakes alone.
    int awakes = 0;

    // The references are first copied as they are, still leading to the originals, and then given
    // to the remap, which rewrites them in place. A new reference field needs both lines, or the
    // copy would go on pointing into the original tree. Returning true reports the component as
    // copied.
    bool CloneInto(SceneObject& copy, RefRemap& remap) const override {
        Link& c = copy.AddComponent<Link>();
        c.value = value;
        c.target = target;
        c.peer = peer;
        c.list = list;
        remap.Remap(c.target);
        remap.Remap(c.peer);
        remap.Remap(c.list);
        return true;
    }

protected:
    void Awake() override {
        ++awakes;
        awakeSawPeer = static_cast<bool>(peer);
    }

public:
    bool awakeSawPeer = false;
};

class Handlers : public Component {};  // no CloneInto
}  // namespace

class CloneTest : public testsupport::EngineFixture {};

TEST_F(CloneTest, ALiveSubtreeIsCopiedWithInsideRefsRemappedAndOutsideRefsKept) {
    SceneObject& outside = Create("outside");
    SceneObject& level = Create("level");
    level.SetTag("Level");
    SceneObject& a = Create("a", &level);
    SceneObject& b = Create("b", &level);
    b.GetTransform().SetLocalPosition({3, 4, 0});
    b.SetActive(false);
    Link& la = a.AddComponent<Link>();
    Link& lb = b.AddComponent<Link>();
    la.value = 7;
    la.target = b;
    // The two links refer to each other, so whichever is cloned first has a peer whose copy does
    // not exist yet. The remap has to cope with both directions.
    la.peer = lb;  // lb is on an inactive object: never awake
    // One reference out of the tree and one to the list's own object, so a single list shows both
    // outcomes.
    la.list = {Ref<SceneObject>(outside), Ref<SceneObject>(a)};
    lb.target = outside;
    lb.peer = la;

    SceneObject* copy = Instantiate(level);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "level");
    EXPECT_EQ(copy->GetTag(), "Level");
    SceneObject* ca = copy->FindChild("a");
    SceneObject* cb = copy->FindChild("b");
    ASSERT_TRUE(ca && cb);
    EXPECT_FALSE(cb->IsActiveSelf());
    EXPECT_EQ(cb->GetTransform().GetLocalPosition(), (Vec3{3, 4, 0}));
    Link* cla = ca->GetComponent<Link>();
    Link* clb = cb->GetComponent<Link>();
    ASSERT_TRUE(cla && clb);
    EXPECT_EQ(cla->value, 7);
    EXPECT_EQ(cla->target.Get(), cb);
    EXPECT_EQ(cla->peer.Get(), clb);
    EXPECT_EQ(cla->list[0].Get(), &outside);
    EXPECT_EQ(cla->list[1].Get(), ca);
    EXPECT_EQ(clb->target.Get(), &outside);
    EXPECT_EQ(clb->peer.Get(), cla);
    // Awake ran after the remap, and only on the active copy.
    EXPECT_EQ(cla->awakes, 1);
    EXPECT_TRUE(cla->awakeSawPeer);
    EXPECT_EQ(clb->awakes, 0);
    cb->SetActive(true);
    EXPECT_EQ(clb->awakes, 1);
}

TEST_F(CloneTest, AComponentWithoutCloneIntoIsLoggedAndLeftOut) {
    SceneObject& original = Create("view");
    original.AddComponent<Handlers>();
    original.AddComponent<Link>();
    LogCapture log;
    // Keeps the expected error off the console; the LogCapture still counts it.
    Log::SetConsoleEnabled(false);
    SceneObject* copy = Instantiate(original);
    Log::SetConsoleEnabled(true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Handlers>(), nullptr);
    // One component that cannot be copied does not cost the object its others.
    EXPECT_NE(copy->GetComponent<Link>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Handlers on 'view' has no CloneInto"), 1);
}

TEST_F(CloneTest, APrefabBuildsUnderItsParentAtTheOriginAndRectRootsForViews) {
    // The function receives the finished root and adds children to it. The trailing true on the
    // second prefab asks for a root with a RectTransform.
    Prefab card{"Card", [](SceneObject& root) { SceneObject::Create("Face", &root); }};
    Prefab view{"View", [](SceneObject& root) { SceneObject::CreateUI("Title", &root); }, true};
    view.metadata["scene"] = "GameplayScene";
    GetEngine().GetRegistry().AddPrefab(card);
    GetEngine().GetRegistry().AddWindow(view);

    SceneObject& tray = Create("tray");
    tray.GetTransform().SetLocalPosition({5, 5, 0});
    SceneObject* c = Instantiate(*GetEngine().GetRegistry().FindPrefab("Card"), &tray, "Card 1");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetName(), "Card 1");
    EXPECT_EQ(c->GetParent(), &tray);
    // The local position is zero, so the card sits at the tray's own place, (5, 5); a world
    // position of zero would have given (-5, -5) here.
    EXPECT_EQ(c->GetTransform().GetLocalPosition(), (Vec3{}));
    EXPECT_NE(c->FindChild("Face"), nullptr);

    const Prefab* w = GetEngine().GetRegistry().FindWindow("View");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Meta("scene"), "GameplayScene");
    EXPECT_EQ(w->Meta("missing", "none"), "none");
    SceneObject* v = Instantiate(*w);
    ASSERT_NE(v, nullptr);
    EXPECT_NE(v->GetRectTransform(), nullptr);
    // Windows are listed apart from plain prefabs, so Card does not appear.
    EXPECT_EQ(GetEngine().GetRegistry().WindowKeys(), (std::vector<std::string>{"View"}));

    LogCapture log;
    Log::SetConsoleEnabled(false);
    // A prefab with no build function gives null and one logged error instead of an empty object.
    EXPECT_EQ(Instantiate(Prefab{}), nullptr);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}
