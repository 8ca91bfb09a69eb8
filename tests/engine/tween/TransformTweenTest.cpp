/*
 * Runs tweens on real scene objects by stepping frames and reading the transforms back. Sixty
 * steps make one second, so the frame counts translate directly into fractions of a tween's
 * duration. The later tests cover what happens when a target is destroyed or inactive, which
 * depends on the lifetime that owns the tween.
 */
#include "engine/tween/Tweeners.h"

#include <gtest/gtest.h>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"

namespace engine::tween {
namespace {

class TransformTweens : public testsupport::EngineFixture {};

TEST_F(TransformTweens, MoveScaleRotateAndAnchorReachTheirEnds) {
    SceneObject& o = Create("Piece");
    Transform& t = o.GetTransform();
    SceneObject& ui = SceneObject::CreateUI("Panel");
    RectTransform& r = *ui.GetRectTransform();
    Move(t, {3, 4, 0}, 0.5f).SetEase(Ease::Linear);
    Scale(t, 2, 0.5f);
    // Relative, so the turn is added to the starting angle. The end is read back as 360, not
    // wrapped to 0.
    LocalRotate(t, 360, 0.5f).SetRelative();
    AnchorPosY(r, 50, 0.5f).SetEase(Ease::Linear);
    SizeDelta(r, {10, 20}, 0.5f);
    Step(15);
    // Fifteen frames are 0.25 s, half the duration: half of 3 is 1.5, and half of 50 is 25 for the
    // panel.
    EXPECT_NEAR(t.GetPosition().x, 1.5f, 1e-4);
    EXPECT_NEAR(r.GetAnchoredPosition().y, 25, 1e-3);
    EXPECT_FLOAT_EQ(r.GetAnchoredPosition().x, 0);
    Step(15);
    EXPECT_EQ(t.GetPosition(), (Vec3{3, 4, 0}));
    EXPECT_EQ(t.GetLocalScale(), (Vec3{2, 2, 2}));
    EXPECT_FLOAT_EQ(t.GetLocalEulerAngles().z, 360);
    EXPECT_EQ(r.GetSizeDelta(), (Vec2{10, 20}));
}

TEST_F(TransformTweens, APathRunsThroughItsPointsAtAnEvenSpeed) {
    Transform& t = Create("Walker").GetTransform();
    LocalPath(t, {{3, 0, 0}, {3, 4, 0}}, 0.7f).SetEase(Ease::Linear);  // 7 units in 0.7 s
    // Frames add up over the stops. At 10 units a second, 18 frames cover 3 units to the corner,
    // 30 cover 5 and reach (3, 2), and 42 finish all 7. The starting position is not in the list
    // of points.
    struct Stop {
        int frames;
        Vec3 at;
    } stops[] = {{18, {3, 0, 0}}, {12, {3, 2, 0}}, {12, {3, 4, 0}}};
    for (const Stop& s : stops) {
        Step(s.frames);
        EXPECT_NEAR(t.GetLocalPosition().x, s.at.x, 1e-4);
        EXPECT_NEAR(t.GetLocalPosition().y, s.at.y, 1e-4);
    }
}

TEST_F(TransformTweens, DestroyingTheTargetsObjectKillsItsTweens) {
    SceneObject& o = Create("Piece");
    bool completed = false, finished = false;
    // Separate from the object and still alive at the end, so a missing completion call can't be
    // due to the listener having gone.
    Lifetime watcher;
    Tween t = LocalMoveX(o.GetTransform(), 10, 1).OnComplete(watcher, [&] { completed = true; });
    t.OnFinished([&](bool) { finished = true; });
    Step(5);
    Destroy(o);
    // Two seconds, well past the tween's one, so a tween that survived would have completed by
    // now.
    Step(120);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(finished);
    EXPECT_FALSE(completed);
}

TEST_F(TransformTweens, TweensOnInactiveObjectsKeepRunning) {
    SceneObject& o = Create("Hidden");
    o.SetActive(false);
    LocalMoveY(o.GetTransform(), 6, 0.5f);
    Step(30);
    EXPECT_FLOAT_EQ(o.GetTransform().GetLocalPosition().y, 6);
}

TEST_F(TransformTweens, ATargetGoneUnderAnotherOwnerIsLeftAlone) {
    SceneObject& o = Create("Piece");
    Lifetime longer;
    // Owned by the longer lifetime, the move isn't killed along with its object and has to cope
    // with the target being gone.
    Sequence s = MakeSequence(longer).Append(Move(o.GetTransform(), {1, 1, 0}, 1).SetOwner(longer));
    Step(2);
    DestroyImmediate(o);
    // Silences the console for the expected error. The capture still counts it, and the console is
    // switched back on afterwards.
    Log::SetConsoleEnabled(false);
    LogCapture log;
    Step(70);  // the move runs on without touching its target: one line says so
    Log::SetConsoleEnabled(true);
    // One error in total, although the move goes on for many frames after its target is gone.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
}  // namespace engine::tween
