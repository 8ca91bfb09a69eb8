/*
 * Drives real objects and components through whole frames and compares the exact sequence of
 * lifecycle calls they log. The table pairs scripted actions with the lines each must leave in the
 * journal; one loop gives each case a fresh engine and empties the journal after each step, so a
 * step is judged on its own lines. The fixture tests after it cover destruction in the middle of
 * an update, dead references, children that die with a parent, and destroy chains that keep
 * growing. Scripts hung on the probes do much of the destroying and creating from inside a
 * callback.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/Prefab.h"
#include "engine/World.h"
#include "support/EngineFixture.h"
#include "Probe.h"

using namespace engine;

namespace {

// State that the steps of one case share. The actions in the table are built before any Context
// exists and capture nothing, so they receive it as an argument and find earlier objects again by
// id.
struct Context {
    Journal journal;
    std::map<std::string, Ref<SceneObject>> objects;
    std::map<std::string, Ref<Probe>> probes;
    testsupport::HeadlessEngine* headless = nullptr;

    // On an active object outside a prefab builder, Awake and OnEnable are already in the journal
    // when this returns. An onAwake script set on the result therefore comes too late, unless a
    // builder is still running.
    Probe& Add(SceneObject& o, const std::string& id) {
        Probe& p = o.AddComponent<Probe>(journal, id);
        objects[id] = o;
        probes[id] = p;
        return p;
    }
};

// One scripted action and the journal it must leave.
struct Step {
    std::function<void(Context&)> act;
    // Compared whole and in order, so an empty list claims that the action logged nothing.
    std::vector<std::string> expected;
};
struct Case {
    const char* name;
    std::vector<Step> steps;
};

void Frame(Context& c) { c.headless->Step(); }

// Order within a case matters: later steps act on the objects and the frame count that earlier
// steps left behind.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"frame phases run in order around the component passes",
         {{[](Context& c) {
               Engine& e = c.headless->GetEngine();
               // A hook logs its phase name after the component pass of that phase, which is why
               // a.Update stands before Update and a.LateUpdate before LateUpdate in the expected
               // frame.
               for (int p = 0; p < kFramePhaseCount; ++p)
                   e.AddPhaseHook(static_cast<FramePhase>(p), e, [&c, p] {
                       c.journal.Add(FramePhaseName(static_cast<FramePhase>(p)));
                   });
               c.Add(SceneObject::Create("a"), "a");
           },
           {"a.Awake", "a.OnEnable"}},
          {Frame,
           {"AdvanceTime", "SampleInput", "UIEvents", "Physics", "a.Start", "a.Update", "Update", "Tasks", "Tweens",
            "a.LateUpdate", "LateUpdate", "Layout", "EndOfFrame", "Destroy", "Render"}}}},
        {"a builder's Awake sees the child it added later; Start comes before the first Update",
         {{[](Context& c) {
               Prefab prefab{"Root", [&c](SceneObject& root) {
                                 Probe& p = c.Add(root, "root");
                                 // Setting the script after Add works because Awake waits until
                                 // the builder has returned. By then Child, created further down,
                                 // exists; an Awake run inside AddComponent would miss both the
                                 // script and the child.
                                 p.onAwake = [&c](Probe& self) {
                                     if (self.GetSceneObject().FindChild("Child")) c.journal.Add("root sees Child");
                                 };
                                 c.Add(SceneObject::Create("Child", &root), "child");
                             }};
               Instantiate(prefab);
           },
           {"root.Awake", "root sees Child", "root.OnEnable", "child.Awake", "child.OnEnable"}},
          {Frame, {"root.Start", "child.Start", "root.Update", "child.Update", "root.LateUpdate", "child.LateUpdate"}}}},
        {"an object built inactive wakes at its first activation only, and never Awakes again",
         {{[](Context& c) {
               Prefab prefab{"Hidden", [&c](SceneObject& root) {
                                 c.Add(root, "h");
                                 // Deactivating here comes before the pending Awake, so building
                                 // logs nothing. The first activation then gives Awake and
                                 // OnEnable, the following frame gives Start, and a second
                                 // activation gives OnEnable alone.
                                 root.SetActive(false);
                             }};
               Instantiate(prefab);
           },
           {}},
          {Frame, {}},
          {[](Context& c) { c.objects["h"]->SetActive(true); }, {"h.Awake", "h.OnEnable"}},
          {Frame, {"h.Start", "h.Update", "h.LateUpdate"}},
          {[](Context& c) { c.objects["h"]->SetActive(false); }, {"h.OnDisable"}},
          {Frame, {}},
          {[](Context& c) { c.objects["h"]->SetActive(true); }, {"h.OnEnable"}},
          {Frame, {"h.Update", "h.LateUpdate"}}}},
        {"a disabled component is not updated; re-enabling does not Start it again",
         {{[](Context& c) { c.Add(SceneObject::Create("d"), "d"); }, {"d.Awake", "d.OnEnable"}},
          {Frame, {"d.Start", "d.Update", "d.LateUpdate"}},
          {[](Context& c) { c.probes["d"]->SetEnabled(false); }, {"d.OnDisable"}},
          {Frame, {}},
          {[](Context& c) { c.probes["d"]->SetEnabled(true); }, {"d.OnEnable"}},
          {Frame, {"d.Update", "d.LateUpdate"}}}},
        {"a destroyed object stays non-null, destroying, until the destroy phase; then null",
         {{[](Context& c) { c.Add(SceneObject::Create("x"), "x"); }, {"x.Awake", "x.OnEnable"}},
          {Frame, {"x.Start", "x.Update", "x.LateUpdate"}},
          {[](Context& c) {
               // The call marks the object and its component at once, but the object's ref still
               // tests true. In the next frame x gets no Update or LateUpdate, just its teardown.
               Destroy(*c.objects["x"]);
               if (c.objects["x"] && c.objects["x"].IsDestroying() && c.probes["x"].IsDestroying())
                   c.journal.Add("destroying");
           },
           {"destroying"}},
          {Frame, {"x.OnDisable", "x.OnDestroy"}},
          {[](Context& c) {
               if (!c.objects["x"] && !c.probes["x"]) c.journal.Add("null");
           },
           {"null"}}}},
        {"a delayed destroy waits its scaled seconds",
         {{[](Context& c) {
               Probe& p = c.Add(SceneObject::Create("t"), "t");
               p.onUpdate = [](Probe& self) {
                   // Asked once, in frame 1, at about 16.7 ms. Adding 50 ms gives 66.7 ms, the
                   // time of frame 4, which still runs Update and LateUpdate because the removal
                   // comes later in that frame.
                   if (self.GetEngine().GetTime().FrameCount() == 1) Destroy(self.GetSceneObject(), 0.05);
               };
           },
           {"t.Awake", "t.OnEnable"}},
          {[](Context& c) { c.headless->Step(3); },  // due at 66.7 ms: frame 4
           {"t.Start", "t.Update", "t.LateUpdate", "t.Update", "t.LateUpdate", "t.Update", "t.LateUpdate"}},
          {Frame, {"t.Update", "t.LateUpdate", "t.OnDisable", "t.OnDestroy"}}}},
    };
    return cases;
}

}  // namespace

TEST(Lifecycle, FrameOrderAndLifecycleTable) {
    for (const Case& test : Cases()) {
        SCOPED_TRACE(test.name);
        Context c;  // outlives the engine: OnDisable at its end still writes to the journal
        testsupport::HeadlessEngine headless;
        c.headless = &headless;
        for (size_t i = 0; i < test.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            test.steps[i].act(c);
            // A mismatch does not stop the loop, so later steps still run on the same engine and
            // may report failures that follow from the first one.
            EXPECT_EQ(c.journal.Take(), test.steps[i].expected);
        }
    }
}

class DestroyTest : public testsupport::EngineFixture {
protected:
    Journal journal;
};

// Removes three siblings in three ways from inside probe 0's Update. Probes 2 and 3 miss Update
// and LateUpdate although they are still alive, and are torn down after 1.LateUpdate; probe 4 is
// gone before probe 1 updates.
TEST_F(DestroyTest, DestroyingSiblingsDuringUpdateSkipsTheirLaterPhases) {
    SceneObject& parent = Create("parent");
    std::vector<Ref<Probe>> probes;
    for (int i = 0; i < 5; ++i)
        probes.emplace_back(Create("s" + std::to_string(i), &parent).AddComponent<Probe>(journal, std::to_string(i)));
    Step();
    // Drops the lines from creation and the first frame, so the next check begins with the frame
    // that destroys.
    journal.Take();
    probes[0]->onUpdate = [&](Probe&) {
        Destroy(*probes[2]);                            // the component only, deferred
        Destroy(probes[3]->GetSceneObject());           // deferred
        DestroyImmediate(probes[4]->GetSceneObject());  // dead at once
    };
    Step();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"0.Update", "4.OnDisable", "4.OnDestroy", "1.Update",
                                                         "0.LateUpdate", "1.LateUpdate", "2.OnDisable", "2.OnDestroy",
                                                         "3.OnDisable", "3.OnDestroy"}));
    EXPECT_FALSE(probes[2]);
    EXPECT_FALSE(probes[4]);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 3);  // s0, s1, s2 (s2 lost only its probe)
    // Left in place, the script would run again next frame and dereference refs that are dead by
    // now.
    probes[0]->onUpdate = nullptr;
    Step();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"0.Update", "1.Update", "0.LateUpdate", "1.LateUpdate"}));
}

TEST_F(DestroyTest, DeadRefThrowsMissingReferenceAndBoundaryLogsIt) {
    Ref<SceneObject> gone = Create("gone");
    DestroyImmediate(*gone);
    EXPECT_THROW(gone->GetName(), MissingReference);
    EXPECT_TRUE(gone == nullptr);

    LogCapture log;
    Log::SetConsoleEnabled(false);
    Probe& p = Create("thrower").AddComponent<Probe>(journal, "p");
    // The probe logs Update before this throws. The exception is caught around that one call, so
    // LateUpdate still follows in the same frame.
    p.onUpdate = [&](Probe&) { (void)gone->GetName(); };
    Step();
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Count("Update of Probe on 'thrower'"), 1);
    EXPECT_TRUE(log.Contains("missing reference"));
    EXPECT_EQ(journal.Take().back(), "p.LateUpdate");  // the frame went on
}

TEST_F(DestroyTest, ChildrenDieWithTheirParentAndRefsCompareByIdentity) {
    SceneObject& root = Create("root");
    Ref<SceneObject> child = Create("child", &root);
    child->AddComponent<Probe>(journal, "c");
    Ref<SceneObject> same = child.Get();
    EXPECT_TRUE(child == same);
    EXPECT_FALSE(child == Ref<SceneObject>(root));
    Destroy(root);
    EXPECT_TRUE(child.IsDestroying());
    Step();
    EXPECT_FALSE(child);
    // Both refs are null by now, yet two refs to one object stay equal after its death.
    EXPECT_TRUE(child == same);
    // The child dies in what would have been its first frame, so Start and Update are absent.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(GetWorld().ObjectCount(), 0u);
}

// An OnDestroy that keeps making objects to destroy meets the round cap; the cap names what it leaves.
TEST_F(DestroyTest, CappedDestroyRoundsNameWhatTheyLeave) {
    struct Case {
        const char* name;
        bool queued;  // Destroy (the destroy phase's rounds) or DestroyImmediate (the tear-down's rounds)
        const char* expected;
    };
    // In the first case round 1 runs g0's OnDestroy, which makes g1, and round 8 runs g7's, which
    // makes g8, the one left. The second case goes the same way up to round 16 and leaves g16.
    const Case cases[] = {
        {"a subtree that regrows under itself", false,
         "destroying 'g0' stopped after 8 rounds; still standing: 'g8'"},
        {"a destroy that asks for another", true, "the destroy phase stopped after 16 rounds; still standing: 'g16'"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        int made = 0;
        int burst = 1;  // objects each OnDestroy makes
        Ref<SceneObject> newest;
        // A named std::function lets the body call itself. The onDestroy scripts hold grow, burst
        // and test by reference, so the world must be emptied before these locals go out of scope;
        // DestroyAll below does that.
        std::function<SceneObject&(SceneObject*)> grow = [&](SceneObject* parent) -> SceneObject& {
            SceneObject& o = Create("g" + std::to_string(made++), test.queued ? nullptr : parent);
            newest = o;
            o.AddComponent<Probe>(journal, o.GetName()).onDestroy = [&](Probe& self) {
                for (int i = 0; i < burst; ++i) {
                    SceneObject& next = grow(&self.GetSceneObject());
                    if (test.queued) Destroy(next);
                }
            };
            return o;
        };
        grow(nullptr);
        LogCapture log;
        Log::SetConsoleEnabled(false);
        if (test.queued) {
            Destroy(*GetWorld().Find("g0"));
            Step();
        } else {
            DestroyImmediate(*GetWorld().Find("g0"));
        }
        Log::SetConsoleEnabled(true);
        EXPECT_EQ(log.Count(LogLevel::Warning, test.expected), 1);
        // Still growing, in a burst: the one left standing makes more objects in its OnDestroy than the object
        // list has room for while the world's end walks that list, with an object after it still to visit; the
        // new ones never wake, so they end without growing.
        Create("bystander", newest.Get());
        // The survivor's script reads burst by reference, so it now makes 32 objects. A rise in
        // made of exactly 32 shows that a single OnDestroy did the growing.
        burst = 32;
        const int before = made;
        GetWorld().DestroyAll();
        EXPECT_EQ(made, before + burst);
        EXPECT_EQ(GetWorld().ObjectCount(), 0u);
        EXPECT_FALSE(log.Contains("ending the world"));
        journal.Take();
    }
}
