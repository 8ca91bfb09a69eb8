/*
 * Exercises the animator on small object trees, stepping the engine by whole frames of a sixtieth
 * of a second. Clips move transforms, colours, alpha and activeness of the object or a named
 * child, and the tests compare the pose after a known number of frames. Others check how the end
 * of a play reaches listeners, one-time waiters and awaiting tasks, how states change with their
 * parameters, and in which frame clip events fire. Expected frame numbers depend on each step made
 * before them, so an added step shifts them.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ColorTarget.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/task/Task.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The smallest component a colour track can write to; it keeps the last colour so a test can read
// it back.
struct Tint : Component, ColorTarget {
    Color color = Color::White();
    Color AnimatedColor() const override { return color; }
    void SetAnimatedColor(Color c) override { color = c; }
};

class AnimatorTest : public testsupport::EngineFixture {
protected:
    // An object with a child "Badge" that has a colour target.
    Animator& Make() {
        SceneObject& o = Create("card");
        SceneObject& badge = Create("Badge", &o);
        badge.AddComponent<Tint>();
        return o.AddComponent<Animator>();
    }
    Tint& BadgeTint(Animator& a) { return *a.GetSceneObject().FindChild("Badge")->GetComponent<Tint>(); }
};

}  // namespace

TEST_F(AnimatorTest, ClipDrivesTransformColourAlphaAndActivenessFrameByFrame) {
    Animator& a = Make();
    // An empty path means the animator's own object, a name means the child so called. The tracks
    // all end at 0.5 s, which sets the length of the clip.
    a.AddClip(AnimationClip("show")
                  .Position("", {{0, Vec3{0, 0, 0}}, {0.5f, Vec3{30, 0, 0}}})
                  .Scale("Badge", {{0, Vec3{0, 0, 1}}, {0.5f, Vec3{1, 1, 1}}})
                  .Rotation("Badge", {{0, Vec3{0, 0, 0}}, {0.5f, Vec3{0, 0, 90}}})
                  .Colour("Badge", {{0, Color(1, 0, 0, 1)}, {0.5f, Color(0, 0, 1, 1)}})
                  .Alpha("Badge", {{0, 1.f}, {0.5f, 0.f}})
                  .Active("Badge", {{0, true}, {0.5f, false}}));
    a.Play("show");
    SceneObject& badge = *a.GetSceneObject().FindChild("Badge");
    EXPECT_EQ(a.GetTransform().GetLocalPosition().x, 0);  // the first pose at once
    Step(15);                                              // a quarter second
    // A quarter second is half of the clip: 30 becomes 15, the turn of 90 degrees becomes 45, and
    // scale, red and alpha stand at 0.5.
    EXPECT_NEAR(a.GetTransform().GetLocalPosition().x, 15, 1e-3);
    EXPECT_NEAR(badge.GetTransform().GetLocalScale().x, 0.5f, 1e-3);
    EXPECT_NEAR(badge.GetTransform().GetLocalEulerAngles().z, 45, 1e-2);
    EXPECT_NEAR(BadgeTint(a).color.r, 0.5f, 1e-3);
    EXPECT_NEAR(BadgeTint(a).color.a, 0.5f, 1e-3);  // the alpha track wins over the colour's alpha
    EXPECT_TRUE(badge.IsActiveSelf());
    a.SetEnabled(false);  // a disabled animator holds its pose
    Step(5);
    // The five frames while disabled did not count, so the time is still 15 frames. The next 15
    // frames therefore land on the end at 0.5 s, where the badge is switched off.
    EXPECT_NEAR(a.Time(), 0.25f, 1e-4);
    a.SetEnabled(true);
    Step(15);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_FALSE(badge.IsActiveSelf());
    EXPECT_NEAR(a.GetTransform().GetLocalPosition().x, 30, 1e-4);  // holds the last pose
}

TEST_F(AnimatorTest, PlayEndsAreReportedForTheEndStopAndReplacement) {
    Animator& a = Make();
    a.AddClip(AnimationClip("short").Position("", {{0, Vec3{}}, {0.1f, Vec3{1, 0, 0}}}));
    a.AddClip(AnimationClip("spin", true).Rotation("", {{0, Vec3{}}, {1, Vec3{0, 0, 360}}}));
    std::vector<std::string> log;
    Lifetime owner;
    // This listener hears of clips that run to their end. The logs below hold no "end spin", as a
    // replaced or stopped play reaches its waiters alone.
    a.AddEndListener(owner, [&](const std::string& clip) { log.push_back("end " + clip); });

    a.Play("short");
    a.WhenPlayEnds([&] { log.push_back("short over"); });
    Step(6);  // 0.1 s
    // The listener comes before the waiter when a clip runs out.
    EXPECT_EQ(log, (std::vector<std::string>{"end short", "short over"}));

    log.clear();
    a.Play("spin");
    a.WhenPlayEnds([&] { log.push_back("spin replaced"); });
    // Two seconds are two full turns of the one-second loop.
    Step(120);
    EXPECT_TRUE(a.IsPlaying());  // a loop never ends by itself
    // The replaced play's waiter runs inside this call, so the log is checked without a step in
    // between.
    a.Play("short");
    EXPECT_EQ(log, (std::vector<std::string>{"spin replaced"}));
    a.WhenPlayEnds([&] { log.push_back("stopped"); });
    a.Stop();
    // With nothing playing there is no end to wait for, and the callback runs at once.
    a.WhenPlayEnds([&] { log.push_back("nothing playing"); });
    EXPECT_EQ(log, (std::vector<std::string>{"spin replaced", "stopped", "nothing playing"}));

    // Two waiters that each play again: the second play replaces the first, so the first one's waiter runs,
    // and the second one is what plays and is waited on.
    log.clear();
    a.Play("spin");
    a.WhenPlayEnds([&] {
        a.Play("short");
        a.WhenPlayEnds([&] { log.push_back("short replaced"); });
    });
    a.WhenPlayEnds([&] {
        a.Play("spin");
        a.WhenPlayEnds([&] { log.push_back("spin ended"); });
    });
    // Stop ends the outer "spin" and runs its two waiters in order. The first starts "short" and
    // waits on it, the second starts "spin" again, which logs "short replaced". The waiter added
    // last belongs to the new play, so it stays silent until the next Stop.
    a.Stop();
    EXPECT_EQ(log, (std::vector<std::string>{"short replaced"}));
    EXPECT_EQ(a.CurrentClip(), "spin");
    a.Stop();
    EXPECT_EQ(log, (std::vector<std::string>{"short replaced", "spin ended"}));

    LogCapture capture;
    a.Play("missing");
    EXPECT_TRUE(capture.Contains("[Animator] No state or clip missing on card"));
}

TEST_F(AnimatorTest, StatesFollowTheirParameters) {
    using S = AnimatorStates;
    Animator& a = Make();
    a.AddClip(AnimationClip("idle", true).Scale("", {{0, Vec3{1, 1, 1}}, {1, Vec3{1, 1, 1}}}));
    a.AddClip(AnimationClip("open").Scale("", {{0, Vec3{1, 1, 1}}, {0.2f, Vec3{2, 2, 1}}}));
    a.AddClip(AnimationClip("close").Scale("", {{0, Vec3{2, 2, 1}}, {0.2f, Vec3{1, 1, 1}}}));
    // The last transition has no condition, and its final flag makes it wait for the clip to
    // finish. Without that wait, "Close" would not still be the current state one step after it
    // was entered.
    a.States()
        .AddState("Idle", "idle")
        .AddState("Open", "open")
        .AddState("Close", "close")
        .AddTransition({"Idle", "Open", {S::When("IsOpen")}})
        .AddTransition({"Open", "Close", {S::WhenNot("IsOpen")}})
        .AddTransition({"Close", "Idle", {}, true});
    Step();
    EXPECT_EQ(a.CurrentState(), "Idle");  // the default state starts at Start
    a.SetBool("IsOpen", true);
    // A parameter is acted on in the next step, not in the call that sets it.
    Step();
    EXPECT_EQ(a.CurrentState(), "Open");
    // The clip lasts 0.2 s, 12 frames, so after 20 frames it is over and the state holds its last
    // pose at scale 2.
    Step(20);
    EXPECT_NEAR(a.GetTransform().GetLocalScale().x, 2, 1e-4);
    a.SetBool("IsOpen", false);
    Step();
    EXPECT_EQ(a.CurrentState(), "Close");
    // Also more than the 12 frames of the closing clip, so that the way back to "Idle" has been
    // taken.
    Step(14);
    EXPECT_EQ(a.CurrentState(), "Idle");  // back once the close clip ended
    EXPECT_NEAR(a.GetTransform().GetLocalScale().x, 1, 1e-4);
}

TEST_F(AnimatorTest, ColourTracksReachRenderersGraphicsAndCanvasGroups) {
    SceneObject& o = Create("popup");
    SceneObject& sprite = Create("Sprite", &o);
    auto& renderer = sprite.AddComponent<SpriteRenderer>();
    SceneObject& group = Create("Group", &o);
    auto& canvasGroup = group.AddComponent<CanvasGroup>();
    auto& a = o.AddComponent<Animator>();
    a.AddClip(AnimationClip("fade")
                  .Colour("Sprite", {{0, Color(0, 1, 0, 1)}, {1, Color(0, 1, 0, 1)}})
                  .Alpha("Sprite", {{0, 0.25f}, {1, 0.25f}})
                  .Alpha("Group", {{0, 1.f}, {1, 0.f}}));
    // Starts half-way through the one-second clip, and the pose is applied in the call itself: the
    // group's alpha, falling from 1 to 0, is already 0.5 without a step.
    a.Play("fade", 0.5f);
    // The colour track asks for alpha 1, but the alpha track on the same object replaces it with
    // 0.25.
    EXPECT_EQ(renderer.GetColor(), Color(0, 1, 0, 0.25f));
    EXPECT_NEAR(canvasGroup.GetAlpha(), 0.5f, 1e-5);
}

namespace {

// Plays a clip and notes the frame in which the wait for it ended. After the wait it touches only
// the list, not the animator, so it can still finish when the animator's destruction is what ended
// the wait. The list must outlive the task.
Task<> PlayThenMark(TaskOwner owner, Ref<Animator> animator, std::string clip, std::vector<int64_t>* doneAt) {
    animator->Play(clip);
    co_await animator->WaitForEnd();
    doneAt->push_back(Time::Current().FrameCount());
}

}  // namespace

TEST_F(AnimatorTest, AClipIsAwaitedToItsEnd) {
    Animator& a = Make();
    a.AddClip(AnimationClip("drop").Position("", {{0, Vec3{0, 5, 0}}, {0.25f, Vec3{0, 0, 0}}}));
    a.AddClip(AnimationClip("loop", true).Position("", {{0, Vec3{}}, {1, Vec3{}}}));
    std::vector<int64_t> doneAt;
    Lifetime owner;
    Step();
    PlayThenMark(owner, &a, "drop", &doneAt).Forget();  // started after frame 1: 15 frames to go
    Step(14);
    EXPECT_TRUE(doneAt.empty());
    Step();
    // Started at frame 1, a clip of 0.25 s needs 15 frames and ends in frame 16.
    ASSERT_EQ(doneAt, (std::vector<int64_t>{16}));
    EXPECT_EQ(a.GetTransform().GetLocalPosition().y, 0);

    // A loop is awaited until something ends it; a destroyed animator ends the wait too.
    PlayThenMark(owner, &a, "loop", &doneAt).Forget();
    Step(100);
    EXPECT_EQ(doneAt.size(), 1u);
    // The wait ends inside this call, as the count is checked without another step.
    DestroyImmediate(a);
    EXPECT_EQ(doneAt.size(), 2u);
}

TEST_F(AnimatorTest, ClipEventsFireWhenTheirTimeIsPassed) {
    Animator& a = Make();
    // The events are added out of order on purpose of the check: they must fire by time, not by
    // the order in which they were added.
    a.AddClip(AnimationClip("splash").Event(0.1f, "shine").Event(0, "start").Event(0.5f, "done"));
    // The event alone would make the clip 0.9 s long; the set length gives the loop a full second.
    a.AddClip(AnimationClip("blink", true).Event(0.9f, "blink").SetLength(1));
    std::vector<std::string> log;
    Lifetime owner;
    a.AddEventListener(owner, [&](const std::string& e) { log.push_back(e + "@" + std::to_string(GetTime().FrameCount())); });
    a.AddEndListener(owner, [&](const std::string& c) { log.push_back("end " + c); });
    a.Play("splash");
    EXPECT_FLOAT_EQ(a.FindClip("splash")->Length(), 0.5f);  // events count towards the length
    Step(30);
    // The event at time 0 fires in the first step, 0.1 s is frame 6 and 0.5 s is frame 30. The
    // last event still comes before the end of the clip is reported.
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "shine@6", "done@30", "end splash"}));

    log.clear();
    a.Play("blink", 0.5f);
    Step(90);  // 1.5 s from half-way: passes 0.9 twice
    // Play began at frame 30 from 0.5 s, so 0.9 s is reached 24 frames later, at 54, and once more
    // a full loop of 60 frames on, at 114.
    EXPECT_EQ(log, (std::vector<std::string>{"blink@54", "blink@114"}));

    // A listener that plays something else ends the rest of the old clip's events.
    log.clear();
    a.AddClip(AnimationClip("two").Event(0.05f, "first").Event(0.06f, "second"));
    Lifetime replacer;
    a.AddEventListener(replacer, [&](const std::string& e) {
        if (e == "first") a.Play("blink");
    });
    a.Play("two");
    Step(10);
    // The play began at frame 120, and 0.05 s is three frames. "second" was due just after but
    // went with its clip, no end is reported for "two", and the new "blink" needs 54 frames to its
    // event, more than the test still runs.
    EXPECT_EQ(log, (std::vector<std::string>{"first@123"}));
}
